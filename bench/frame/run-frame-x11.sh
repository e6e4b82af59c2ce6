#!/usr/bin/env bash
# The frame benchmark in a real X window (Xvfb, 1920 x 1080 screen) rather than on
# SDL's offscreen surface: what a player's window costs on top. BUILD OUTDIR; writes
# OUTDIR/frame_bench_x11.json. Held to two CPUs with two rasteriser threads, as the
# goals are stated, when taskset is there (bench/run already holds it).
set -euo pipefail
BUILD="$(cd "${1:?usage: run-frame-x11.sh BUILD OUTDIR}" && pwd)"
OUT="${2:?}"
mkdir -p "$OUT"
[ -x "$BUILD/bench/frame_bench" ] || { echo "run-frame-x11: no frame_bench"; exit 0; }
command -v xvfb-run >/dev/null || { echo "run-frame-x11: no xvfb-run"; exit 0; }
HOLD=()
[ -z "${NAUTILEX_BENCH_HELD:-}" ] && command -v taskset >/dev/null && HOLD=(taskset -c 0,1)
xvfb-run -a -s "-screen 0 1920x1080x24" env SDL_VIDEODRIVER=x11 LP_NUM_THREADS="${LP_NUM_THREADS:-2}" \
  "${HOLD[@]}" "$BUILD/bench/frame_bench" \
  --benchmark_out="$OUT/frame_bench_x11.json" --benchmark_out_format=json
