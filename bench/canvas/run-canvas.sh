#!/bin/sh
# Runs the overlay canvas benchmark: run-canvas.sh BUILD OUTDIR
set -e
build=${1:?build folder}
out=${2:?output folder}
mkdir -p "$out"
"$build/bench/canvas_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/canvas.json" --benchmark_out_format=json
