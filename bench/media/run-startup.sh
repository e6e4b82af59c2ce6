#!/usr/bin/env bash
# Time from process start to the first frame shown, warm caches (files in memory,
# fontconfig's and Mesa's shader caches, the model cache filled by a first run):
# the battle media's own start (startup_phases: window, fonts, Stage1's models, the
# first frame) offscreen and in an X window, and the real Abyssrun offscreen and in
# an X window (from its spawn to its trace's "display first-frame", written when the
# first frame's flip returned), with the silent sound driver and with SDL's own choice
# (whose search for an audio device the first frame does not wait for; the trace says
# how long it took). Medians of ten starts each, held to two CPUs. BUILD OUTDIR;
# writes OUTDIR/startup.txt.
set -euo pipefail
BUILD="$(cd "${1:?usage: run-startup.sh BUILD OUTDIR}" && pwd)"
OUT="${2:?}"
mkdir -p "$OUT"
PHASES="$BUILD/bench/tools/startup_phases"
[ -x "$PHASES" ] && [ -f "$BUILD/ssx/Submarines.pck" ] || { echo "run-startup: no startup_phases or data"; exit 0; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/match-files.sh"
match_files "$BUILD" "$WORK" Stage1 SSN_01 XSN_02
HOLD=()
[ -z "${NAUTILEX_BENCH_HELD:-}" ] && command -v taskset >/dev/null && HOLD=(taskset -c 0,1)
export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy NAUTILEX_WINDOWED=1 NAUTILEX_RUNTIME_DIR="$WORK/run"
export PHASES WORK BUILD
# One start, timed from the spawn to the line that says the first frame was shown.
cat > "$WORK/start.py" <<'PY'
import os, subprocess, sys, time, statistics
kind, runs = sys.argv[1], int(sys.argv[2])
hold = sys.argv[3:]
times, peaks, sounds = [], [], []
for i in range(runs + 1):  # the first start fills the caches and is not counted
    trace = os.path.join(os.environ["WORK"], "trace.txt")
    if os.path.exists(trace): os.remove(trace)
    t0 = time.monotonic() * 1000
    if kind == "media":
        out = subprocess.run(hold + [os.environ["PHASES"], os.path.join(os.environ["WORK"], "ssx"),
                             "--cache"], capture_output=True, text=True).stdout
        shown = [l for l in out.splitlines() if l.startswith("first frame shown")]
        at = float(shown[0].split("(at ")[1].rstrip(")")) if shown else None
        peak = [float(l.split()[-1]) for l in out.splitlines() if l.startswith("peak memory MB")]
        if i and peak: peaks.append(peak[0])
    else:
        env = dict(os.environ, NAUTILEX_TRACE=trace)
        p = subprocess.Popen(hold + [os.path.join(os.environ["BUILD"], "Abyssrun"), "1998", "1"], env=env)
        at = None
        while at is None and time.monotonic() * 1000 - t0 < 10000:
            try:
                for line in open(trace):
                    if "display first-frame" in line: at = float(line.split()[0])
            except FileNotFoundError:
                pass
            time.sleep(0.002)
        time.sleep(0.3)  # the sound starts after the first frame
        p.kill(); p.wait()
        for line in open(trace) if os.path.exists(trace) else []:
            if "display sound started in" in line and i: sounds.append(float(line.split()[-2]))
    if i and at is not None: times.append(at - t0)
if times:
    print(f"{statistics.median(times):.0f} ms (of {len(times)}: {min(times):.0f}-{max(times):.0f})")
if peaks:
    print(f"PEAK {statistics.median(peaks):.0f} MB")
if sounds:
    print(f"SOUND {statistics.median(sounds):.0f} ms")
PY
{
  r=$(SDL_VIDEODRIVER=offscreen python3 "$WORK/start.py" media 10 "${HOLD[@]}")
  echo "battle media start to first frame, offscreen: $(echo "$r" | head -1)"
  echo "peak memory of the battle media's start: $(echo "$r" | sed -n 's/^PEAK //p')"
  echo "Abyssrun start to first frame, offscreen: $(SDL_VIDEODRIVER=offscreen \
    python3 "$WORK/start.py" battle 10 "${HOLD[@]}" | head -1)"
  if command -v xvfb-run >/dev/null; then
    echo "battle media start to first frame, X window: $(xvfb-run -a -s '-screen 0 1280x1024x24' \
      env SDL_VIDEODRIVER=x11 python3 "$WORK/start.py" media 10 "${HOLD[@]}" | head -1)"
    echo "Abyssrun start to first frame, X window: $(xvfb-run -a -s '-screen 0 1280x1024x24' \
      env SDL_VIDEODRIVER=x11 python3 "$WORK/start.py" battle 10 "${HOLD[@]}" | head -1)"
    r=$(xvfb-run -a -s '-screen 0 1280x1024x24' env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=x11 \
      python3 "$WORK/start.py" battle 10 "${HOLD[@]}" 2>/dev/null)
    echo "Abyssrun start to first frame, X window, SDL's own sound driver: $(echo "$r" | head -1)"
    echo "sound device start after the first frame, SDL's own sound driver: $(echo "$r" | sed -n 's/^SOUND //p')"
  fi
} | tee "$OUT/startup.txt"
