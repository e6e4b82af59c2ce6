#!/usr/bin/env bash
# The real Dockhand on Qt's offscreen platform: time from process start until its
# window is up (it listens at its socket by then), and its peak memory after 3 s.
# BUILD OUTDIR; writes OUTDIR/launcher.txt.
set -euo pipefail
BUILD="$(cd "${1:?usage: run-launcher.sh BUILD OUTDIR}" && pwd)"
OUT="${2:?}"
mkdir -p "$OUT"
[ -x "$BUILD/Dockhand" ] || { echo "run-launcher: no Dockhand"; exit 0; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/run"
chmod 700 "$WORK/run"
export NAUTILEX_SETTINGS="$WORK/settings.sqlite" NAUTILEX_RUNTIME_DIR="$WORK/run"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
start=$(date +%s%N)
"$BUILD/Dockhand" >/dev/null 2>&1 &
pid=$!
until [ -S "$WORK/run/TNautilexfm" ] || ! kill -0 $pid 2>/dev/null; do sleep 0.005; done
up=$(( ($(date +%s%N) - start) / 1000000 ))
sleep 3
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill -TERM $pid; wait $pid || true
{
  echo "launcher start to listening window: ${up} ms"
  echo "launcher peak memory: $(( peak / 1024 )) MB"
} | tee "$OUT/launcher.txt"
