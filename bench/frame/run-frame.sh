#!/usr/bin/env bash
# The real Abyssrun in a virtual X server (1920 x 1080), single play against the
# computer: the share of one core it uses over 10 s of battle and its peak memory,
# in a 640 x 480 window and full screen at 1920 x 1080, 4:3 with bars and widened,
# with the rules' 20 frames a second and with smooth motion (frames shown and ticks
# per second from its trace). BUILD OUTDIR; writes OUTDIR/frame.txt.
set -euo pipefail
BUILD="$(cd "${1:?usage: run-frame.sh BUILD OUTDIR}" && pwd)"
OUT="${2:?}"
mkdir -p "$OUT"
[ -x "$BUILD/Abyssrun" ] && [ -f "$BUILD/ssx/Submarines.pck" ] || { echo "run-frame: no Abyssrun or data"; exit 0; }
command -v xvfb-run >/dev/null || { echo "run-frame: no xvfb-run"; exit 0; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/../media/match-files.sh"
match_files "$BUILD" "$WORK" Stage2 SSN_03 XSN_04
"$S" set-number P1mode 0 >/dev/null
"$S" set-number P2mode 3 >/dev/null
HOLD=()
[ -z "${NAUTILEX_BENCH_HELD:-}" ] && command -v taskset >/dev/null && HOLD=(taskset -c 0,1)
export NAUTILEX_RUNTIME_DIR="$WORK/run" NAUTILEX_TRACE="$WORK/trace.txt" LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export SDL_AUDIODRIVER=dummy BUILD WORK S
# One battle: NAME WINDOWED(0/1) WIDESCREEN SMOOTH. Prints the figures' lines.
cat > "$WORK/one.sh" <<'ONE'
name=$1; windowed=$2
"$S" set-flag Widescreen "$3" >/dev/null
"$S" set-flag SmoothMotion "$4" >/dev/null
rm -f "$WORK/trace.txt"
if [ "$windowed" = 1 ]; then export NAUTILEX_WINDOWED=1; else unset NAUTILEX_WINDOWED; fi
"${HOLD[@]}" "$BUILD/Abyssrun" 1998 2 &
pid=$!
until grep -q "phase match-setup" "$WORK/trace.txt" 2>/dev/null; do sleep 0.1; done
sleep 1
tick=$(getconf CLK_TCK)
read -r -a s1 < "/proc/$pid/stat"; t1=$(date +%s%N)
sleep 10
read -r -a s2 < "/proc/$pid/stat"; t2=$(date +%s%N)
peak=$(awk "/VmHWM/ {print \$2}" "/proc/$pid/status")
cpu=$(( (s2[13] + s2[14] - s1[13] - s1[14]) ))
share=$(awk -v c=$cpu -v t=$tick -v w=$(( t2 - t1 )) 'BEGIN { printf "%.2f", c / t / (w / 1e9) }')
kill -TERM $pid; wait $pid || true
rates=$(grep -o "display frames=[0-9]* ticks=[0-9]* in [0-9]* ms" "$WORK/trace.txt" | tail -8 |
  awk '{ split($2, f, "="); split($3, t, "="); fs += f[2]; ts += t[2]; ms += $5 }
       END { if (ms > 0) printf "%.0f frames and %.1f ticks a second", fs * 1000 / ms, ts * 1000 / ms }')
echo "cpu share of one core, $name: $share ($rates)"
echo "peak memory, $name: $(( peak / 1024 )) MB"
ONE
export HOLD_LINE="${HOLD[*]}"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  HOLD=($HOLD_LINE)
  . "$WORK/one.sh" "640 x 480 window, 20 frames a second" 1 0 0
  . "$WORK/one.sh" "640 x 480 window, smooth motion" 1 0 1
  . "$WORK/one.sh" "1920 x 1080 full screen 4:3, 20 frames a second" 0 0 0
  . "$WORK/one.sh" "1920 x 1080 full screen widescreen, 20 frames a second" 0 1 0
  . "$WORK/one.sh" "1920 x 1080 full screen 4:3, smooth motion" 0 0 1
' | tee "$OUT/frame.txt"
