#!/usr/bin/env bash
# How far a remote boat's copy drifts between state refreshes. Two Abyssrun programs
# (host and client) play over loopback under Xvfb; the host's boat is steered by real
# key presses (throttle, turns, dive) for about 20 s while both programs hold back
# and drop a share of their outgoing messages (NAUTILEX_NET_SIMULATE="DELAY_MS,LOSS").
# Each state refresh the client receives for the host's boat traces the distance
# between the copy it had and the refreshed one ("Correction 1000 metres M age A");
# this script reports, per link setting, how many refreshes, the mean, the 90th
# percentile and the largest correction in metres, into OUTDIR/net-drift.txt.
#
#   bench/net/run-drift.sh BUILD OUTDIR
set -uo pipefail
BUILD="$(cd "${1:?usage: run-drift.sh BUILD OUTDIR}" && pwd)"
OUT="${2:?usage: run-drift.sh BUILD OUTDIR}"
mkdir -p "$OUT"
for tool in Abyssrun nautilex-pack nautilex-settings ssx/Submarines.pck; do
  [ -e "$BUILD/$tool" ] || { echo "run-drift: $BUILD/$tool is missing (build it first)"; exit 1; }
done
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "run-drift: needs xvfb-run and xdotool"; exit 1; }

SETTINGS_LIST=("0,0" "100,0" "0,0.2" "200,0.2" "300,0.4")
WORK="$(mktemp -d /tmp/nautilex-net-drift-XXXXXX)"
trap 'rm -rf "$WORK"' EXIT

# The data folder both programs use, as the launchers leave it.
mkdir -p "$WORK/ssx"
for f in "$BUILD"/ssx/*; do [ -f "$f" ] && ln -s "$f" "$WORK/ssx/"; done
NAUTILEX_SETTINGS="$WORK/pack.sqlite" "$BUILD/nautilex-pack" unpack "$BUILD/ssx/Submarines.pck" "$WORK/ssx" \
  Stage1.Map Stage1.bmp SSN_01.ssx SSN_01.x TSSN_01.x SSN_01.bmp SSN_02.ssx SSN_02.x TSSN_02.x SSN_02.bmp >/dev/null

settings() {  # store role address
  local s=(env NAUTILEX_SETTINGS="$1" "$BUILD/nautilex-settings")
  "${s[@]}" set-string DataPath "$WORK/ssx"
  "${s[@]}" set-string P1 "$WORK/ssx/SSN_01.ssx"
  "${s[@]}" set-string P2 "$WORK/ssx/SSN_02.ssx"
  "${s[@]}" set-string PLAYER "$2"
  "${s[@]}" set-string IPaddress "$3"
  "${s[@]}" set-string StageNo Stage1
  for f in cb_Debugmode cb_alwaysWin cb_fog cb_flea; do "${s[@]}" set-flag $f 0; done
}

# One run inside an X server: both programs, the steering, then both closed.
cat > "$WORK/one-run.sh" <<'RUN'
set -u
BUILD="$1"; DIR="$2"; SIM="$3"; PORT="$4"
common=(NAUTILEX_WINDOWED=1 SDL_AUDIODRIVER=dummy NAUTILEX_BATTLE_PORT=$PORT NAUTILEX_NET_SIMULATE=$SIM)
for who in host client; do mkdir -p "$DIR/$who/run"; chmod 700 "$DIR/$who/run"; done
env "${common[@]}" NAUTILEX_SETTINGS="$DIR/host/s.sqlite" NAUTILEX_RUNTIME_DIR="$DIR/host/run" \
  NAUTILEX_TRACE="$DIR/host/trace.txt" "$BUILD/Abyssrun" 1999 1 >/dev/null 2>&1 & HOST=$!
sleep 1
env "${common[@]}" NAUTILEX_SETTINGS="$DIR/client/s.sqlite" NAUTILEX_RUNTIME_DIR="$DIR/client/run" \
  NAUTILEX_TRACE="$DIR/client/trace.txt" "$BUILD/Abyssrun" 1997 1 >/dev/null 2>&1 & CLIENT=$!
for i in $(seq 1 300); do grep -q 'NetState 6' "$DIR/client/trace.txt" 2>/dev/null && break; sleep 0.1; done
xdotool search --sync --all --pid $CLIENT --name '^Nautilex$' windowmove 700 0 >/dev/null 2>&1
xdotool search --sync --all --pid $HOST --name '^Nautilex$' windowfocus --sync >/dev/null 2>&1
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
hold KP_Add 3; hold Left 3; hold Next 0.3; hold Right 4; hold KP_Add 2; hold Left 2; hold Up 1; sleep 4
kill $CLIENT $HOST 2>/dev/null; wait 2>/dev/null
RUN

printf "%-12s %6s %10s %10s %10s\n" "delay,loss" "count" "mean m" "p90 m" "max m" | tee "$OUT/net-drift.txt"
port=$(( 30000 + RANDOM % 20000 ))
for sim in "${SETTINGS_LIST[@]}"; do
  dir="$WORK/run-${sim/,/-}"
  mkdir -p "$dir/host" "$dir/client"
  settings "$dir/host/s.sqlite" P1 ""
  settings "$dir/client/s.sqlite" P2 127.0.0.1
  port=$((port + 1))
  timeout 120 xvfb-run -a -s "-screen 0 1400x800x24" bash "$WORK/one-run.sh" "$BUILD" "$dir" "$sim" "$port"
  grep -o 'Correction 1000 metres [0-9.]*' "$dir/client/trace.txt" 2>/dev/null | awk '{print $4}' | sort -g |
    awk -v sim="$sim" '{v[NR]=$1; s+=$1} END {
      if (NR == 0) { printf "%-12s %6d %10s %10s %10s\n", sim, 0, "-", "-", "-"; exit }
      p = int(NR * 0.9 + 0.5); if (p < 1) p = 1; if (p > NR) p = NR
      printf "%-12s %6d %10.3f %10.3f %10.3f\n", sim, NR, s / NR, v[p], v[NR] }' | tee -a "$OUT/net-drift.txt"
done
