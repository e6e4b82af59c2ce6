# Environment for running the tests of a sanitizer build (source it before ctest):
#   . tests/sanitizer/env.sh && ctest --test-dir build-sanitize ...
# Child programs the tests start (Abyssrun, Dockhand, the tools) inherit it.
_nx_sanitizer_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Leaks inside system libraries are suppressed, each with its reason in lsan.supp.
export LSAN_OPTIONS="suppressions=$_nx_sanitizer_dir/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:suppressions=$_nx_sanitizer_dir/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# Mesa's software GL driver is unloaded when a GL program ends, before the leak check
# runs, so its small leaks would show with no library name for a suppression to match.
# Loaded ahead, it stays mapped to the end. The sanitizer runtime then no longer comes
# first in the load order, which is harmless here: the driver replaces no allocator.
for _nx_dri in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/*/dri/swrast_dri.so /usr/lib64/dri/swrast_dri.so; do
  if [ -f "$_nx_dri" ]; then
    export LD_PRELOAD="$_nx_dri${LD_PRELOAD:+:$LD_PRELOAD}"
    export ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    break
  fi
done
unset _nx_dri _nx_sanitizer_dir
