#!/usr/bin/env bash
# Time to unpack one match's files (two ships with both models and textures, a stage
# map and its height bitmap) from the real package, by the same scramble and archive
# code the launcher uses: the median of 11 runs. BUILD OUTDIR; writes OUTDIR/unpack.txt.
set -euo pipefail
BUILD="$(cd "${1:?usage: run-unpack.sh BUILD OUTDIR}" && pwd)"
OUT="${2:?}"
mkdir -p "$OUT"
[ -x "$BUILD/nautilex-pack" ] && [ -f "$BUILD/ssx/Submarines.pck" ] || { echo "run-unpack: no tool or package"; exit 0; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export NAUTILEX_SETTINGS="$WORK/settings.sqlite"
times=()
for i in $(seq 11); do
  rm -rf "$WORK/d"; mkdir "$WORK/d"
  start=$(date +%s%N)
  "$BUILD/nautilex-pack" unpack "$BUILD/ssx/Submarines.pck" "$WORK/d" Stage3.Map Stage3.bmp \
    SSN_03.ssx SSN_03.x TSSN_03.x SSN_03.bmp BossShip.ssx BossShip.x TBossShip.x BossShip.bmp >/dev/null
  times+=($(( ($(date +%s%N) - start) / 1000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 6p)
printf 'unpack of a match (10 files): %s ms\n' "$(awk -v u="$median" 'BEGIN { printf "%.1f", u / 1000 }')" \
  | tee "$OUT/unpack.txt"
