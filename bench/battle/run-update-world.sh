#!/bin/sh
# Runs the world-step benchmark: run-update-world.sh BUILD OUTDIR
set -eu
build=$1
out=$2
mkdir -p "$out"
"$build/bench/bench_update_world" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/update-world.json" --benchmark_out_format=json
