#!/usr/bin/env bash
# The real Abyssrun in a virtual X server, single play against the computer: time from
# process start to the first drawn frame, the share of one core it uses over 10 s at
# 20 frames a second, and its peak memory. BUILD OUTDIR; writes OUTDIR/frame.txt.
set -euo pipefail
BUILD="$(cd "${1:?usage: run-frame.sh BUILD OUTDIR}" && pwd)"
OUT="${2:?}"
mkdir -p "$OUT"
[ -x "$BUILD/Abyssrun" ] && [ -f "$BUILD/ssx/Submarines.pck" ] || { echo "run-frame: no Abyssrun or data"; exit 0; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/ssx"
mkdir -p "$DATA" "$WORK/run"
chmod 700 "$WORK/run"
for f in "$BUILD"/ssx/*; do ln -s "$f" "$DATA/"; done
export NAUTILEX_SETTINGS="$WORK/settings.sqlite"
"$BUILD/nautilex-pack" unpack "$BUILD/ssx/Submarines.pck" "$DATA" Stage2.Map Stage2.bmp \
  SSN_03.ssx SSN_03.x TSSN_03.x SSN_03.bmp XSN_04.ssx XSN_04.x TXSN_04.x XSN_04.bmp >/dev/null
S="$BUILD/nautilex-settings"
"$S" set-string DataPath "$DATA" >/dev/null
"$S" set-string StageNo Stage2 >/dev/null
"$S" set-string P1 "$DATA/SSN_03.ssx" >/dev/null
"$S" set-string P2 "$DATA/XSN_04.ssx" >/dev/null
"$S" set-string PLAYER P1 >/dev/null
"$S" set-number P1mode 0 >/dev/null
"$S" set-number P2mode 3 >/dev/null
for flag in cb_fog cb_flea cb_Textur cb_textur cb_Bomflea cb_Seatop cb_SeabottomTexture; do
  "$S" set-flag "$flag" 1 >/dev/null
done
export NAUTILEX_WINDOWED=1 NAUTILEX_RUNTIME_DIR="$WORK/run" NAUTILEX_TRACE="$WORK/trace.txt"
export SDL_AUDIODRIVER=dummy BUILD WORK
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  start=$(date +%s%N)
  "$BUILD/Abyssrun" 1998 2 &
  pid=$!
  until grep -q "phase first-frame" "$WORK/trace.txt" 2>/dev/null; do sleep 0.01; done
  first=$(( ($(date +%s%N) - start) / 1000000 ))
  until grep -q "phase match-setup" "$WORK/trace.txt" 2>/dev/null; do sleep 0.1; done
  tick=$(getconf CLK_TCK)
  read -r -a s1 < "/proc/$pid/stat"; t1=$(date +%s%N)
  sleep 10
  read -r -a s2 < "/proc/$pid/stat"; t2=$(date +%s%N)
  peak=$(awk "/VmHWM/ {print \$2}" "/proc/$pid/status")
  cpu=$(( (s2[13] + s2[14] - s1[13] - s1[14]) ))
  share=$(awk -v c=$cpu -v t=$tick -v w=$(( t2 - t1 )) "BEGIN { printf \"%.2f\", c / t / (w / 1e9) }")
  kill -TERM $pid; wait $pid || true
  echo "time to first frame: ${first} ms"
  echo "cpu share of one core at 20 fps, single play (10 s): ${share}"
  echo "peak memory: $(( peak / 1024 )) MB"
' | tee "$OUT/frame.txt"
