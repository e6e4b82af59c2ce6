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

# Figure name prefix -> goal text.
GOALS = {
    "BM_UpdateWorld": "world tick below 100 us",
    "BM_FullFrameHeaviest": "full frame under 10 ms (heaviest scene, llvmpipe)",
    "BM_FullFrameOrdinary": "full frame, ordinary scene",
    "BM_CpuAt20FpsHeaviest": "under 0.25 of a core at 20 fps (heaviest scene)",
    "BM_CpuAt20FpsOrdinary": "far less than 0.25 of a core (ordinary scene)",
    "FrameWith": "640 x 480 frame of 40,000 triangles + overlay under 10 ms median",
    "SceneOnly": "the same frame without the overlay",
    "SceneAndFullOverlay": "the same frame with a full overlay",
    "TwentyMinuteBattle": "20-minute headless battle under 1 s",
    "UpdateThousandFrames": "scene graph update of 1000 frames",
    "TransformThousandPoints": "transform of 1000 points",
    "BM_Console": "overlay canvas well under 2 ms",
    "time to first frame": "Abyssrun start to first frame under 1 s",
    "cpu share": "under 0.25 of a core at 20 fps",
    "peak memory": "Abyssrun under 200 MB",
    "launcher peak memory": "Dockhand under 200 MB",
    "launcher start": "Dockhand start",
    "unpack": "unpack of a match's files",
}


def goal_for(name):
    # The longest matching prefix wins ("launcher peak memory" over "peak memory").
    best = ""
    for prefix, goal in GOALS.items():
        if name.startswith(prefix) and len(prefix) > len(best):
            best = prefix
    return GOALS.get(best, "")


def machine():
    cpu = platform.processor() or platform.machine()
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    cpus = len(os.sched_getaffinity(0))
    held = f" (held to {cpus} of its {os.cpu_count()})" if cpus != os.cpu_count() else ""
    return f"{cpu}, {cpus} CPUs{held}, {platform.system()} {platform.release()}"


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
            value = f'{bench["real_time"]:.3f} {unit}'
            # Counters a benchmark reports (CPU share, p95, draws...) stand beside its time.
            extras = [f"{k} {v:.3g}" for k, v in bench.items()
                      if k not in ("name", "run_name", "run_type", "repetitions", "repetition_index",
                                   "threads", "iterations", "real_time", "cpu_time", "time_unit",
                                   "family_index", "per_family_instance_index", "aggregate_name",
                                   "aggregate_unit", "label")
                      and isinstance(v, (int, float))]
            if extras:
                value += " (" + ", ".join(extras) + ")"
            rows.append((path.stem, bench["name"], value, goal_for(bench["name"])))
    # Scripts write "figure: value" lines (or "figure<TAB>value<TAB>goal"); a script
    # that writes a table of its own ("| ... |" lines) gets a section of its own.
    tables = {}
    for path in sorted(results.glob("*.txt")):
        for line in path.read_text().splitlines():
            if line.startswith("|"):
                tables.setdefault(path.stem, []).append(line)
                continue
            if "\t" in line:
                parts = line.split("\t")
            elif ": " in line:
                parts = line.split(": ", 1)
            else:
                continue
            name, value = parts[0].strip(), parts[1].strip()
            goal = parts[2] if len(parts) > 2 else goal_for(name)
            rows.append((path.stem, name, value, goal))
    lines = [
        "# Benchmarks",
        "",
        f"Machine: {machine()}.",
        "",
        "Reproduce: `./nautilex bench` (builds, runs every program in `build/bench/` and every",
        "script `bench/*/run-*.sh`, then rewrites this page from `build/bench-results/`).",
        "",
        "Frame and CPU figures are on Mesa's software renderer (llvmpipe), which rasterises",
        "with a thread per CPU the program may use (at most four); the CPU share counts",
        "every thread. Figures taken on a shared machine vary with its load.",
        "",
        "| Program | Figure | Measured | Goal |",
        "|---|---|---|---|",
    ]
    lines += [f"| {a} | {b} | {c} | {d} |" for a, b, c, d in rows]
    for name, table in tables.items():
        lines += ["", f"## {name}", ""] + table
    Path(out_file).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
