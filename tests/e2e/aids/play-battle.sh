#!/usr/bin/env bash
# Plays a battle in a virtual X server with real key presses read from standard input,
# one command a line, saving the frames every half second: BUILD OUTDIR [run-args...].
# Commands: "tap:K" (hold a key 0.15 s; the game reads held keys once a frame),
# "down:K" / "up:K", "hold:K:S" (hold for S seconds), "sleep:S", "shot:NAME" (copy the
# newest frame to OUTDIR/NAME.png), "quit" (Shift+Esc). Key names are xdotool's.
# Settings: SHIPS (own, then enemy), STAGE, LEVEL (the computer's), CLASSIC=1 for the
# classic screen, ALWAYS_WIN=1 for the launcher's "always win", LANGUAGE. The trace
# goes to OUTDIR/trace.txt; the runtime folder (with the end-of-battle summary) is
# OUTDIR/run.
set -euo pipefail
BUILD="$(cd "${1:?usage: play-battle.sh BUILD OUTDIR [ARGS...]}" && pwd)"
OUT="$(mkdir -p "${2:?}" && cd "$2" && pwd)"
shift 2
ARGS=("${@:-1998 1}")
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/ssx"
mkdir -p "$DATA" "$OUT/run" "$OUT/frames"
chmod 700 "$OUT/run"
for f in "$BUILD"/ssx/*; do ln -s "$f" "$DATA/"; done
SHIPS="${SHIPS:-SSN_01 Practice}"
STAGE="${STAGE:-Stage1}"
names="$STAGE.Map $STAGE.bmp"
for s in $SHIPS; do names="$names $s.ssx $s.x T$s.x $s.bmp"; done
export NAUTILEX_SETTINGS="$OUT/settings.sqlite"
"$BUILD/nautilex-pack" unpack "$BUILD/ssx/Submarines.pck" "$DATA" $names >/dev/null
set -- $SHIPS
S=("$BUILD/nautilex-settings")
"${S[@]}" set-string DataPath "$DATA" >/dev/null
"${S[@]}" set-string P1 "$DATA/$1.ssx" >/dev/null
"${S[@]}" set-string P2 "$DATA/$2.ssx" >/dev/null
"${S[@]}" set-string PLAYER P1 >/dev/null
"${S[@]}" set-string StageNo "$STAGE" >/dev/null
"${S[@]}" set-string Language "${LANGUAGE:-English}" >/dev/null
"${S[@]}" set-flag ClassicScreen "${CLASSIC:-0}" >/dev/null
for flag in cb_fog cb_flea cb_Textur cb_Bomflea cb_Seatop cb_SeabottomTexture; do
  "${S[@]}" set-flag "$flag" 1 >/dev/null
done
"${S[@]}" set-flag cb_alwaysWin "${ALWAYS_WIN:-0}" >/dev/null
"${S[@]}" set-number P1mode 0 >/dev/null
"${S[@]}" set-number P2mode "${LEVEL:-1}" >/dev/null
"${S[@]}" set-flag cb_Debugmode 0 >/dev/null
export NAUTILEX_SCREENSHOT="$OUT/frames/frame" NAUTILEX_SCREENSHOT_FRAMES="$(seq -s, 10 10 40000)"
export NAUTILEX_WINDOWED=1 NAUTILEX_RUNTIME_DIR="$OUT/run" NAUTILEX_TRACE="$OUT/trace.txt"
export SDL_AUDIODRIVER=dummy OUT
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$0" $1 &
  pid=$!
  xdotool search --sync --name "^Nautilex$" windowfocus --sync >/dev/null
  newest() { ls "$OUT/frames" | sort -t- -k2 -n | tail -1; }
  while read -r k; do
    case "$k" in
      sleep:*) sleep "${k#sleep:}" ;;
      down:*) xdotool keydown "${k#down:}" ;;
      up:*) xdotool keyup "${k#up:}" ;;
      tap:*) xdotool keydown "${k#tap:}"; sleep 0.15; xdotool keyup "${k#tap:}" ;;
      hold:*) k="${k#hold:}"; xdotool keydown "${k%%:*}"; sleep "${k#*:}"; xdotool keyup "${k%%:*}" ;;
      shot:*) cp "$OUT/frames/$(newest)" "$OUT/${k#shot:}.png"; echo "shot ${k#shot:} = $(newest)" ;;
      quit) break ;;
      "") ;;
      *) xdotool key "$k" ;;
    esac
  done
  kill -0 $pid 2>/dev/null && xdotool key shift+Escape
  wait $pid
' "$BUILD/Abyssrun" "${ARGS[*]}"
