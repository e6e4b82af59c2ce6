#!/usr/bin/env bash
# The documentation's battle screenshots at 1920 x 1080, full screen in a virtual X
# server, as a player sees the screen: the 4:3 picture with bars (Widescreen off) and
# widened (Widescreen on). The own boat runs full ahead and launches a wire-guided
# torpedo, whose marker the console draws; the camera turns a little to see it.
# BUILD OUTDIR; writes
# OUTDIR/battle-1080-43.png and OUTDIR/battle-1080-wide.png.
set -euo pipefail
BUILD="$(cd "${1:?usage: take-1080-screenshots.sh BUILD OUTDIR}" && pwd)"
OUT="$(mkdir -p "${2:?}" && cd "$2" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "$0")/../../../bench/media/match-files.sh"
match_files "$BUILD" "$WORK" Stage3 SSN_02 XSN_01
"$S" set-string Language Original >/dev/null
"$S" set-number P1mode 0 >/dev/null
"$S" set-number P2mode 1 >/dev/null
export NAUTILEX_RUNTIME_DIR="$WORK/run" NAUTILEX_TRACE="$WORK/trace.txt" SDL_AUDIODRIVER=dummy
export BUILD WORK
# The grab is kept uncompressed; the documentation's copy is RGB, each row filtered
# against the one above and deflated.
squeeze() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
path = sys.argv[1]
data = open(path, "rb").read()
pos, idat, width, height = 8, b"", 0, 0
while pos < len(data):
    size, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + size]
    if kind == b"IHDR": width, height = struct.unpack(">II", body[:8])
    if kind == b"IDAT": idat += body
    pos += 12 + size
raw = zlib.decompress(idat)
stride = 1 + width * 4
rows, previous = [], bytes(width * 3)
for y in range(height):
    rgba = raw[y * stride + 1:(y + 1) * stride]
    rgb = bytes(b for i, b in enumerate(rgba) if i % 4 != 3)
    rows.append(b"\x02" + bytes((a - b) & 0xFF for a, b in zip(rgb, previous)))
    previous = rgb
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
out += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
open(path, "wb").write(out)
PY
}
for look in 43 wide; do
  "$S" set-flag Widescreen "$([ $look = wide ] && echo 1 || echo 0)" >/dev/null
  rm -f "$WORK/trace.txt"
  xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    tap() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
    "$BUILD/Abyssrun" 1998 3 &
    pid=$!
    until grep -q "phase match-setup" "$WORK/trace.txt" 2>/dev/null; do sleep 0.1; done
    xdotool search --sync --name "^Nautilex$" windowfocus --sync >/dev/null
    sleep 0.5
    tap KP_Multiply          # full ahead
    tap 1; sleep 4.5; tap 1  # load tube 1, then launch its wire-guided torpedo
    sleep 1.5
    # The camera turned a little and raised, so the torpedo ahead is seen beside the boat.
    xdotool keydown alt Left; sleep 0.25; xdotool keyup Left
    xdotool keydown Up; sleep 0.3; xdotool keyup Up alt
    sleep 1
    "$BUILD/tests/screen_grab" "$0"
    xdotool key shift+Escape
    wait $pid
  ' "$OUT/battle-1080-$look.png"
  squeeze "$OUT/battle-1080-$look.png"
  echo "wrote $OUT/battle-1080-$look.png"
done
