#!/usr/bin/env python3
"""Writes docs/BENCHMARKS.md from the results of bench/run.

Each Google Benchmark JSON file gives its benchmarks' real times; each script may
leave NAME.txt with lines "figure<TAB>value<TAB>goal". Goals of the benchmarks
are listed here, beside the figure they judge."""
import json
import os
import platform
import subprocess
import sys
from pathlib import Path

# Benchmark name prefix -> goal text.
GOALS = {
    "BM_RenderFrame": "frame under 10 ms median on llvmpipe",
    "BM_UpdateWorld": "below 100 us a tick",
    "BM_HeadlessBattle": "20-minute battle under 1 s",
    "BM_SceneUpdate": "scene update of 1000 frames",
    "BM_Overlay": "well under 2 ms",
    "BM_Unpack": "unpack of a match's files",
}


def goal_for(name):
    for prefix, goal in GOALS.items():
        if name.startswith(prefix):
            return goal
    return ""


def machine():
    cpu = platform.processor() or platform.machine()
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    return f"{cpu}, {os.cpu_count()} CPUs, {platform.system()} {platform.release()}"


def main(results_dir, out_file):
    results = Path(results_dir)
    rows = []
    for path in sorted(results.glob("*.json")):
        try:
            data = json.loads(path.read_text())
        except (OSError, ValueError):
            continue
        for bench in data.get("benchmarks", []):
            if bench.get("run_type") == "aggregate" and bench.get("aggregate_name") != "median":
                continue
            unit = bench.get("time_unit", "ns")
            rows.append((path.stem, bench["name"], f'{bench["real_time"]:.3f} {unit}',
                         goal_for(bench["name"])))
    for path in sorted(results.glob("*.txt")):
        for line in path.read_text().splitlines():
            parts = line.split("\t")
            if len(parts) >= 2:
                rows.append((path.stem, parts[0], parts[1], parts[2] if len(parts) > 2 else ""))
    lines = [
        "# Benchmarks",
        "",
        f"Machine: {machine()}.",
        "",
        "Reproduce: `./nautilex bench` (builds, runs every program in `build/bench/` and every",
        "script `bench/*/run-*.sh`, then rewrites this page from `build/bench-results/`).",
        "",
        "| Program | Figure | Measured | Goal |",
        "|---|---|---|---|",
    ]
    lines += [f"| {a} | {b} | {c} | {d} |" for a, b, c, d in rows]
    Path(out_file).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
