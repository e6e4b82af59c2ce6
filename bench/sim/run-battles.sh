#!/bin/sh
# Headless battles for every pair of computer levels and the campaign's ship pairs,
# over a sample of seeds: one result line each into OUTDIR/battles.jsonl, and a
# summary table (battles ended, of the rest how many ran out with both magazines
# empty, mean length, wins, shots, hits) in OUTDIR/battles.txt.
# Usage: bench/sim/run-battles.sh BUILD OUTDIR [SEEDS]
set -eu
BUILD=${1:?build folder}
OUT=${2:?output folder}
SEEDS=${3:-"1 2 3 4 5 6 7 8"}
SIM="$BUILD/nautilex-sim"
mkdir -p "$OUT"
[ -n "${SKIP_RUN:-}" ] || : > "$OUT/battles.jsonl"
run() {  # label p1 p2 level1 level2 stage
  [ -z "${SKIP_RUN:-}" ] || return 0
  for seed in $SEEDS; do
    line=$("$SIM" --data "$BUILD/ssx" --p1 "$2" --p2 "$3" --p1-level "$4" --p2-level "$5" \
           --stage "$6" --seed "$seed" | tail -n 1)
    printf '{"label":"%s","seed":%s,"result":%s}\n' "$1" "$seed" "$line" >> "$OUT/battles.jsonl"
  done
}
for a in 1 2 3; do
  for b in 1 2 3; do
    run "levels $a v $b, SSN_02 v SSN_02, Stage1" SSN_02 SSN_02 "$a" "$b" Stage1
  done
done
# The campaign: the player's boat against each stage's opponent.
i=1
for enemy in SSN_01 SSN_02 SSN_03 SSN_04 BossShip; do
  stage="Stage$i"; [ "$enemy" = BossShip ] && stage=Stage9
  for lvl in 1 3; do
    run "campaign: Practice(L3) v $enemy(L$lvl), $stage" Practice "$enemy" 3 "$lvl" "$stage"
    run "campaign: XSN_01(L3) v $enemy(L$lvl), $stage" XSN_01 "$enemy" 3 "$lvl" "$stage"
  done
  i=$((i + 1))
done
{
echo "| battle | ended | dry | mean length | P1 wins | P2 wins | shots P1 / P2 | hits P1 / P2 |"
echo "|---|---|---|---|---|---|---|---|"
jq -rs '
  def avg(f): (map(f) | add) / length * 10 | floor / 10;
  def dry: .result.reason == "time" and
    ([.result.boats[] | (.stock // 1) + (.special // 1)] | add) == 0;
  group_by(.label)[] |
  "| \(.[0].label) | \(map(select(.result.reason != "time")) | length)/\(length) | " +
  "\(map(select(dry)) | length) | " +
  "\((map(.result.ticks) | add) / length / 20 | floor) s | " +
  "\(map(select(.result.winner == 1)) | length) | \(map(select(.result.winner == 2)) | length) | " +
  "\(avg(.result.shots[0])) / \(avg(.result.shots[1])) | \(avg(.result.hits[0])) / \(avg(.result.hits[1])) |"
' "$OUT/battles.jsonl"
} > "$OUT/battles.txt"
cat "$OUT/battles.txt"
