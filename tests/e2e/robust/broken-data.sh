#!/usr/bin/env bash
# The real battle program, and the pack tool, fed one broken data file at a time:
#   broken-data.sh BUILD CASE
# Every data file the game reads is outside input. A bad one gets its error on screen
# (and in the trace) or is read the lenient way, and the battle still starts, runs and
# ends on Shift+Esc with a normal exit: no signal, no hang, no sanitizer report.
# Runs inside an X server (xvfb-run); exits 77 when something it needs is missing.
set -uo pipefail
BUILD="$(cd "${1:?usage: broken-data.sh BUILD CASE}" && pwd)"
CASE="${2:?}"

skip() { echo "SKIPPED: $*"; exit 77; }
fail() {
  echo "FAIL [$CASE]: $*"
  [ -f "$WORK/stderr" ] && { echo "--- stderr"; tail -n 40 "$WORK/stderr"; }
  [ -f "$WORK/trace.txt" ] && { echo "--- trace"; tail -n 20 "$WORK/trace.txt"; }
  exit 1
}

for tool in Abyssrun nautilex-pack nautilex-settings; do
  [ -x "$BUILD/$tool" ] || skip "$tool is not built"
done
PACKAGE="$BUILD/ssx/Submarines.pck"
[ -f "$PACKAGE" ] || skip "no game data"

WORK="$(mktemp -d /tmp/nautilex-robust-e2e-XXXXXX)"
PID=""
cleanup() {
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill -9 "$PID" 2>/dev/null; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

DATA="$WORK/ssx"
mkdir -p "$DATA" "$WORK/run"
chmod 700 "$WORK/run"
export NAUTILEX_SETTINGS="$WORK/settings.sqlite"
SETTINGS="$BUILD/nautilex-settings"

# --- the pack tool -------------------------------------------------------------------
# A damaged package is refused with a message and a failing exit, never a crash.
unpack_refused() {  # PACKAGE-FILE
  local out="$WORK/unpacked" status
  rm -rf "$out"
  mkdir -p "$out"
  timeout 60 "$BUILD/nautilex-pack" unpack "$1" "$out" >"$WORK/stdout" 2>"$WORK/stderr"
  status=$?
  [ "$status" -eq 124 ] && fail "nautilex-pack hangs on $(basename "$1")"
  [ "$status" -gt 128 ] && fail "nautilex-pack died of signal $((status - 128))"
  [ "$status" -ne 0 ] || fail "nautilex-pack took a damaged package as good"
  grep -q "nautilex-pack: " "$WORK/stderr" || fail "nautilex-pack said nothing about the damage"
  if grep -q "Sanitizer\|runtime error" "$WORK/stderr"; then fail "sanitizer report"; fi
}

case "$CASE" in
  pack-truncated)
    head -c "$(($(stat -L -c %s "$PACKAGE") / 2))" "$PACKAGE" >"$WORK/half.pck"
    unpack_refused "$WORK/half.pck"
    # Members cut off by the end stay out of the folder; those before it are whole.
    mkdir -p "$WORK/whole"
    "$BUILD/nautilex-pack" unpack "$PACKAGE" "$WORK/whole" >/dev/null || fail "cannot unpack the package"
    for file in "$WORK/unpacked"/*; do
      [ -e "$file" ] || continue
      cmp -s "$file" "$WORK/whole/$(basename "$file")" || fail "$(basename "$file") was written damaged"
    done
    echo "PASS [$CASE]"
    exit 0
    ;;
  pack-garbage)
    head -c 200000 /dev/urandom >"$WORK/garbage.pck"
    unpack_refused "$WORK/garbage.pck"
    [ -z "$(ls -A "$WORK/unpacked")" ] || fail "files came out of a garbage package"
    : >"$WORK/empty.pck"
    unpack_refused "$WORK/empty.pck"
    echo "PASS [$CASE]"
    exit 0
    ;;
esac

# --- the battle program ----------------------------------------------------------------
[ -n "${DISPLAY:-}" ] || skip "no X server (run under xvfb-run)"
command -v xdotool >/dev/null || skip "no xdotool"

# The data folder as the launcher leaves it for single play on Stage1.
for f in "$BUILD"/ssx/*; do ln -s "$f" "$DATA/"; done
names="Stage1.Map Stage1.bmp"
for ship in SSN_01 Practice; do names="$names $ship.ssx $ship.x T$ship.x $ship.bmp"; done
"$BUILD/nautilex-pack" unpack "$PACKAGE" "$DATA" $names >/dev/null || fail "cannot unpack the stage"
"$SETTINGS" set-string DataPath "$DATA" >/dev/null
"$SETTINGS" set-string P1 "$DATA/SSN_01.ssx" >/dev/null
"$SETTINGS" set-string P2 "$DATA/Practice.ssx" >/dev/null
"$SETTINGS" set-string PLAYER P1 >/dev/null
"$SETTINGS" set-string StageNo Stage1 >/dev/null
for flag in cb_fog cb_flea cb_Textur cb_Bomflea cb_Seatop cb_SeabottomTexture cb_Perspective; do
  "$SETTINGS" set-flag "$flag" 1 >/dev/null
done
for flag in cb_Debugmode cb_alwaysWin cb_slowFrame; do "$SETTINGS" set-flag "$flag" 0 >/dev/null; done
"$SETTINGS" set-number P1mode 0 >/dev/null
"$SETTINGS" set-number P2mode 3 >/dev/null

# A file of the data folder replaced by a real file of other content.
replace() {  # NAME (content on stdin)
  rm -f "$DATA/$1"
  cat >"$DATA/$1"
}
# Keys held for a while: full ahead, load and fire the tubes with several kinds, ping.
KEYS=""
EXPECT_ERROR=""  # a text the trace's error lines must hold
case "$CASE" in
  ssx-garbage)
    head -c 5000 /dev/urandom | replace SSN_01.ssx
    : | replace Practice.ssx
    KEYS="fire"
    ;;
  ssx-huge-numbers)
    # Every figure at or beyond the edge of its type, and indexes out of range.
    printf '%s\n' '_MaxSpeed:1e4000' '_BySpeed:1e4000' '_ResistSpeed:-1e4000' \
      '_UpDownSpeed:1e300' '_Turnstep:0' '_LimitDepth:2147483647' '_durability:2147483647' \
      '_length:-2147483647' '_width:2147483647' '_CockPit:1e39,nan,-inf' \
      '_SpecialWeapon:1;2147483647;Edge' '_MaxBitCount:2147483647' '_ShotCount:32' \
      '_PipeOffset:1 1e38;nan;inf' '_PipeOffset:33 1;1;1' '_PipeOffset:-1 1;1;1' \
      '_MetaBall:0 1e38;1e38;1e38;1e4000' '_MetaBall:49 nan;inf;-inf;nan' '_MetaBall:50 1;1;1;1' |
      replace SSN_01.ssx
    cp "$DATA/SSN_01.ssx" "$WORK/huge.ssx"
    replace Practice.ssx <"$WORK/huge.ssx"
    KEYS="fire"
    ;;
  map-missing)
    rm -f "$DATA/Stage1.Map"
    EXPECT_ERROR="Stage1.Map"
    KEYS="fire"
    ;;
  map-absurd-fields)
    printf 'XFILE=Seafloor1.x,2147483647,x,2147483647,2147483647,-\nDEPTH=nan\nTEXTURE=,1e4000\nXFILE\n=\n' |
      replace Stage1.Map
    KEYS="fire"
    ;;
  heightmap-truncated)
    head -c 1000 "$DATA/Stage1.bmp" >"$WORK/cut.bmp"
    replace Stage1.bmp <"$WORK/cut.bmp"
    EXPECT_ERROR="Stage1.bmp"
    KEYS="fire"
    ;;
  heightmap-absurd-size)
    # A header claiming 100000 x 100000 pixels in a file of 54 bytes.
    printf 'BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\xa0\x86\x01\x00\xa0\x86\x01\x00\x01\x00\x18\x00\x00\x00\x00\x00\x00\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' |
      replace Stage1.bmp
    EXPECT_ERROR="Stage1.bmp"
    ;;
  model-garbage)
    head -c 50000 /dev/urandom | replace TSSN_01.x
    { printf 'xof 0303txt 0032\n'; head -c 50000 /dev/urandom | tr -d '\000'; } | replace TPractice.x
    for mesh in TGyorai.x TJammer.x Bom.x; do head -c 3000 "$DATA/$mesh" >"$WORK/cut.x"; replace "$mesh" <"$WORK/cut.x"; done
    KEYS="fire"
    ;;
  model-missing-texture)
    sed 's/"SSN_01.bmp"/"NoSuchTexture.bmp"/' "$DATA/TSSN_01.x" >"$WORK/a.x"
    replace TSSN_01.x <"$WORK/a.x"
    sed 's/"Practice.bmp"/"..\/..\/..\/etc\/passwd"/' "$DATA/TPractice.x" >"$WORK/b.x"
    replace TPractice.x <"$WORK/b.x"
    rm -f "$DATA/Explotion.bmp"  # the console's flare picture as well
    ;;
  sound-garbage)
    { printf 'TPF0'; head -c 100000 /dev/urandom; } | replace Soundslist.dxw
    EXPECT_ERROR="Soundslist.dxw"
    KEYS="fire"
    ;;
  sound-truncated)
    head -c 500000 "$DATA/Soundslist.dxw" >"$WORK/cut.dxw"
    replace Soundslist.dxw <"$WORK/cut.dxw"
    EXPECT_ERROR="Soundslist.dxw"
    KEYS="fire"
    ;;
  sound-slow-rate)
    # Ten short waves that claim one sample a second: 200 KB of file that would play
    # for days once converted to the device's 22050 samples a second.
    le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
      $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
    wave() {  # one 16-bit mono PCM wave of 20000 data bytes at 1 sample a second
      printf "RIFF$(le32 20036)WAVEfmt $(le32 16)\\x01\\x00\\x01\\x00$(le32 1)$(le32 2)"
      printf "\\x02\\x00\\x10\\x00data$(le32 20000)"
      head -c 20000 /dev/zero
    }
    {
      printf 'TPF0\x18TWaveCollectionComponent\x00\x04List\x0e'
      for i in 0 1 2 3 4 5 6 7 8 9; do
        printf "\\x04Name\\x06\\x02S$i\\x09Wave.WAVE\\x0a$(le32 20044)"
        wave
        printf '\x00'
      done
      printf '\x00\x00\x00'
    } | replace Soundslist.dxw
    ;;
  settings-wrong-type)
    # Strings where numbers and flags belong, and a number where a string belongs.
    "$SETTINGS" set-number StageNo 1 >/dev/null
    "$SETTINGS" set-string P2mode three >/dev/null
    for flag in cb_fog cb_flea cb_Textur cb_slowFrame; do "$SETTINGS" set-string "$flag" yes >/dev/null; done
    EXPECT_ERROR="StageNo"
    ;;
  *)
    echo "unknown case $CASE"
    exit 2
    ;;
esac

export NAUTILEX_WINDOWED=1 NAUTILEX_RUNTIME_DIR="$WORK/run" NAUTILEX_TRACE="$WORK/trace.txt"
export SDL_AUDIODRIVER=dummy
"$BUILD/Abyssrun" 1998 1 >"$WORK/stdout" 2>"$WORK/stderr" &
PID=$!

wait_trace() {  # TEXT SECONDS
  local until=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$until" ]; do
    grep -aq -- "$1" "$WORK/trace.txt" 2>/dev/null && return 0
    kill -0 "$PID" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
alive() { kill -0 "$PID" 2>/dev/null || fail "Abyssrun ended by itself ($1)"; }
tap() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }

timeout 25 xdotool search --sync --name '^Nautilex$' windowfocus --sync >/dev/null 2>&1 ||
  { alive "before its window"; fail "no battle window"; }
wait_trace "phase match-setup" 25 || { alive "before match set-up"; fail "no match set-up"; }
if [ "$KEYS" = fire ]; then
  sleep 0.5
  tap Home
  for k in F1:1 F4:2 F7:3 F8:4; do tap "${k%%:*}"; tap "${k##*:}"; done
  sleep 4.5
  for k in 1 2 3 4 p; do tap "$k"; done
fi
sleep 3  # frames with the broken data
alive "during the battle"
before=$(grep -ac ' own frame=' "$WORK/trace.txt")
sleep 1.5
[ "$(grep -ac ' own frame=' "$WORK/trace.txt")" -gt "$before" ] || fail "the frames stopped"

if [ -n "$EXPECT_ERROR" ]; then
  grep -a '^[0-9]* error ' "$WORK/trace.txt" | grep -aq -- "$EXPECT_ERROR" ||
    fail "no error reported for $EXPECT_ERROR"
fi

xdotool search --name '^Nautilex$' windowfocus >/dev/null 2>&1
xdotool key shift+Escape
for _ in $(seq 1 150); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$PID" 2>/dev/null && fail "still running 15 s after Shift+Esc"
wait "$PID"
status=$?
PID=""
[ "$status" -gt 128 ] && fail "Abyssrun died of signal $((status - 128))"
[ "$status" -eq 0 ] || fail "Abyssrun exited with $status"
if grep -q "Sanitizer\|runtime error" "$WORK/stderr"; then fail "sanitizer report"; fi
grep -aq "end-of-battle 0x801" "$WORK/trace.txt" || fail "no end-of-battle message"
echo "PASS [$CASE]"
