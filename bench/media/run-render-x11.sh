#!/usr/bin/env bash
# The render benchmark in a real X window (Xvfb, 1920 x 1080 screen) rather than on
# SDL's offscreen surface: what a player's window costs on top. BUILD OUTDIR; writes
# OUTDIR/render_bench_x11.json. Held to two CPUs with two rasteriser threads, as the
# goals are stated, when taskset is there.
set -euo pipefail
BUILD="$(cd "${1:?usage: run-render-x11.sh BUILD OUTDIR}" && pwd)"
OUT="${2:?}"
mkdir -p "$OUT"
[ -x "$BUILD/bench/render_bench" ] || { echo "run-render-x11: no render_bench"; exit 0; }
command -v xvfb-run >/dev/null || { echo "run-render-x11: no xvfb-run"; exit 0; }
HOLD=()
[ -z "${NAUTILEX_BENCH_HELD:-}" ] && command -v taskset >/dev/null && HOLD=(taskset -c 0,1)
xvfb-run -a -s "-screen 0 1920x1080x24" env SDL_VIDEODRIVER=x11 LP_NUM_THREADS=2 "${HOLD[@]}" \
  "$BUILD/bench/render_bench" --benchmark_filter='Native|Stretched|Blended|CpuAt20Fps|SmoothAt60Fps' --benchmark_repetitions=3 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_out="$OUT/render_bench_x11.json" --benchmark_out_format=json
