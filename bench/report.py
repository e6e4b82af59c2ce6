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
    "BM_SmoothAt60Fps/640x480": "smooth motion at 60 Hz in a 640 x 480 window at most 0.5 of a "
                                "core, the ticks still 20 a second",
    "BM_SmoothAt60Fps/1920x1080": "smooth motion at 1920 x 1080: the ticks still 20 a second",
    "BM_RecordTick": "recording under 1 % of a 50 ms frame (500 us)",
    "BM_ReadAndCompare": "verifier's own share of a 20-minute verification",
    "BM_WorldChecksum": "once a second, far under a frame",
    "FrameWith": "640 x 480 frame of a 39,200-triangle terrain (the triangles figure: drawn "
                 "after culling to the view and the fog) + overlay under 10 ms median",
    "SceneOnly": "the same frame without the overlay",
    "SceneAndFullOverlay": "the same frame with a full overlay",
    "Native/640/480": "native 640 x 480 frame shown, triangles drawn after culling",
    "Native/1280/960": "native 1280 x 960 frame shown",
    "Native/1920/1080": "native 1920 x 1080 frame (4:3 with bars) at most 2.5 x the 640 x 480 one",
    "NativeWide": "widescreen 1920 x 1080 frame",
    "NativeHalf": "1920 x 1080 with the 3D at 50 % render scale",
    "Stretched": "the 640 x 480 frame stretched into the window (the picture before native)",
    "Blended": "a frame drawn between two ticks (smooth motion)",
    "CpuAt20Fps/640/480": "share of a core at 20 frames a second, 640 x 480",
    "CpuAt20Fps/1280/960": "at most 0.25 of a core at 20 frames a second, 1280 x 960 native",
    "CpuAt20Fps/1920/1080": "at most 0.35 of a core at 20 frames a second, 1920 x 1080 native",
    "StretchedCpuAt20Fps": "the stretched 640 x 480 frame at 20 frames a second (the picture "
                           "before native resolution), side by side",
    "SmoothAt60Fps": "smooth motion at 60 Hz in a 640 x 480 window at most 0.5 of a core",
    "BattleFramesAtTheTick": "a battle's frame transforms, at a tick",
    "BattleFramesBetweenTicks": "the same blended between ticks: the difference is "
                                "interpolation's cost, under 2 % of a frame (~100 us)",
    "battle media start": "at most 120 ms warm (aim 100)",
    "Abyssrun start": "at most 120 ms warm (aim 100)",
    "sound device start": "not waited for by the first frame (the sound starts after it)",
    "peak memory of the battle media": "under 200 MB",
    "TwentyMinuteBattle": "20-minute headless battle under 1 s",
    "UpdateThousandFrames": "scene graph update of 1000 frames",
    "TransformThousandPoints": "transform of 1000 points",
    "BM_Console": "overlay canvas well under 2 ms",
    "time to first frame": "Abyssrun start to first frame under 1 s",
    "cpu share": "under 0.25 of a core at 20 fps",
    "cpu share of one core, 640 x 480 window, 20": "the rules' picture in a 640 x 480 window "
                                                   "(the stretched frame's was 0.18)",
    "cpu share of one core, 640 x 480 window, smooth": "at most 0.5 of a core (smooth motion at "
                                                       "60 Hz in a 640 x 480 window)",
    "cpu share of one core, 1920 x 1080 full screen 4:3, 20": "at most 0.35 of a core at 20 "
                                                              "frames a second, 1920 x 1080",
    "cpu share of one core, 1920 x 1080 full screen widescreen": "at most 0.35 of a core at 20 "
                                                                 "frames a second, 1920 x 1080",
    "cpu share of one core, 1920 x 1080 full screen 4:3, smooth": "smooth motion at 1920 x 1080 "
                                                                  "(for comparison)",
    "peak memory": "Abyssrun under 200 MB",
    "launcher peak memory": "Dockhand under 200 MB",
    "launcher start": "Dockhand start",
    "unpack": "unpack of a match's files",
}
# The battle's frame at the window's own resolution, against the CPU goals.
for _kind in ("Ordinary", "Heaviest"):
    GOALS[f"BM_CpuAt20Fps{_kind}/1280x960"] = ("at most 0.25 of a core at 20 frames a second, "
                                               "1280 x 960 native")
    GOALS[f"BM_CpuAt20Fps{_kind}/1920x1080"] = ("at most 0.35 of a core at 20 frames a second, "
                                                "1920 x 1080 native")
    GOALS[f"BM_FullFrame{_kind}/1920x1080"] = "at most 2.5 x the 640 x 480 frame (ratios below)"


def goal_for(name):
    # The longest matching prefix wins ("launcher peak memory" over "peak memory").
    best = ""
    for prefix, goal in GOALS.items():
        if name.startswith(prefix) and len(prefix) > len(best):
            best = prefix
    return GOALS.get(best, "")


# Figures judged against another of the same run: (program, figure, base, goal).
RATIOS = [
    ("render_bench", "Native/1920/1080", "Native/640/480", 2.5),
    ("render_bench_x11", "Native/1920/1080", "Native/640/480", 2.5),
] + [(program, f"BM_FullFrame{kind}/1920x1080", f"BM_FullFrame{kind}/640x480", 2.5)
     for program in ("frame_bench", "frame_bench_x11") for kind in ("Ordinary", "Heaviest")]


def ratio_rows(results):
    """A table of the figures that are goals as multiples of another figure."""
    out = []
    for program, figure, base, limit in RATIOS:
        try:
            data = json.loads((Path(results) / f"{program}.json").read_text())
        except (OSError, ValueError):
            continue
        times = {b["name"].split("/min_time")[0]: b["real_time"] for b in data.get("benchmarks", [])
                 if b.get("run_type") != "aggregate"}
        if figure in times and base in times and times[base] > 0:
            ratio = times[figure] / times[base]
            out.append(f"| {program} | {figure} / {base} | {ratio:.2f} x | at most {limit} x |")
    return out


def machine(results):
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
    # bench/run notes the CPUs it held the benchmarks to, and the rasteriser's threads.
    try:
        listed, *threads = (Path(results) / "held.txt").read_text().split()
        if listed != "all":
            count = sum(len(range(int(a), int(b) + 1)) if "-" in part else 1
                        for part in listed.split(",")
                        for a, _, b in [part.partition("-")])
            held = f" (held to {count} of its {os.cpu_count()}: taskset -c {listed}"
            held += f", LP_NUM_THREADS={threads[0]})" if threads else ")"
            cpus = count
    except (OSError, ValueError):
        pass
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
        f"Machine: {machine(results)}.",
        "",
        "Reproduce: `./nautilex bench` (builds, runs every program in `build/bench/` and every",
        "script `bench/*/run-*.sh`, then rewrites this page from `build/bench-results/`).",
        "",
        "Frame and CPU figures are on Mesa's software renderer (llvmpipe), held to two CPUs",
        "with two rasteriser threads as the goals are stated (bench/run holds every",
        "benchmark so); the CPU share counts every thread. Figures taken on a shared machine",
        "vary with its load: compare figures of one run side by side. A frame's `us_per_tick`",
        "is microseconds of the whole battle frame; `frame_bench_x11` and `render_bench_x11`",
        "are the same benchmarks in a real X window (Xvfb) rather than SDL's offscreen surface.",
        "",
        "| Program | Figure | Measured | Goal |",
        "|---|---|---|---|",
    ]
    lines += [f"| {a} | {b} | {c} | {d} |" for a, b, c, d in rows]
    lines += ratio_rows(results)
    for name, table in tables.items():
        lines += ["", f"## {name}", ""] + table
    Path(out_file).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
