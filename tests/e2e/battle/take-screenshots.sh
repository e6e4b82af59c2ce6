#!/usr/bin/env bash
# Plays a short scripted battle in a virtual X server and saves frames as pictures,
# for the documentation: BUILD OUTDIR [run-args...]. Frames every half second go to
# OUTDIR/frame-N.png; the keys follow KEYS: xdotool key names, "down:K" / "up:K" to
# hold and release, "tap:K" to hold a key for 0.15 s (the game polls held keys once a
# frame, so an instant press is not seen), "sleep:S" to wait.
set -euo pipefail
BUILD="$(cd "${1:?usage: take-screenshots.sh BUILD OUTDIR [ARGS...]}" && pwd)"
OUT="${2:?}"
shift 2
ARGS=("${@:-1998 1}")
mkdir -p "$OUT"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/ssx"
mkdir -p "$DATA" "$WORK/run"
chmod 700 "$WORK/run"
for f in "$BUILD"/ssx/*; do ln -s "$f" "$DATA/"; done
SHIPS="${SHIPS:-SSN_01 XSN_02}"
STAGE="${STAGE:-Stage1}"
names="$STAGE.Map $STAGE.bmp"
for s in $SHIPS; do names="$names $s.ssx $s.x T$s.x $s.bmp"; done
export NAUTILEX_SETTINGS="$WORK/settings.sqlite" XDG_DATA_HOME="$WORK/home"
"$BUILD/nautilex-pack" unpack "$BUILD/ssx/Submarines.pck" "$DATA" $names >/dev/null
set -- $SHIPS
S=("$BUILD/nautilex-settings")
"${S[@]}" set-string DataPath "$DATA" >/dev/null
"${S[@]}" set-string P1 "$DATA/$1.ssx" >/dev/null
"${S[@]}" set-string P2 "$DATA/$2.ssx" >/dev/null
"${S[@]}" set-string PLAYER P1 >/dev/null
"${S[@]}" set-string StageNo "$STAGE" >/dev/null
for flag in cb_fog cb_flea cb_Textur cb_Bomflea cb_Seatop cb_SeabottomTexture; do
  "${S[@]}" set-flag "$flag" 1 >/dev/null
done
"${S[@]}" set-number P1mode 0 >/dev/null
"${S[@]}" set-number P2mode "${LEVEL:-1}" >/dev/null
"${S[@]}" set-flag cb_Debugmode "${DEBUG:-0}" >/dev/null
frames=$(seq -s, 10 10 3000)
export NAUTILEX_SCREENSHOT="$OUT/frame" NAUTILEX_SCREENSHOT_FRAMES="$frames"
export NAUTILEX_WINDOWED=1 NAUTILEX_RUNTIME_DIR="$WORK/run" NAUTILEX_TRACE="$OUT/trace.txt"
export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$0" $1 &
  pid=$!
  xdotool search --sync --name "^Nautilex$" windowfocus --sync >/dev/null
  for k in $KEYS; do
    case "$k" in
      sleep:*) sleep "${k#sleep:}" ;;
      down:*) xdotool keydown "${k#down:}" ;;
      up:*) xdotool keyup "${k#up:}" ;;
      tap:*) xdotool keydown "${k#tap:}"; sleep 0.15; xdotool keyup "${k#tap:}" ;;
      *) xdotool key "$k" ;;
    esac
  done
  xdotool key shift+Escape
  wait $pid
' "$BUILD/Abyssrun" "${ARGS[*]}"
