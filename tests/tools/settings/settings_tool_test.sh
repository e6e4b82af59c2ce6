#!/usr/bin/env bash
# The settings tool against a real store: values round-trip under any spelling of
# their names, and errors reach standard error with the store's text and status 1.
set -u
tool="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export NAUTILEX_SETTINGS="$dir/s.sqlite"
fail() { echo "FAIL: $*"; exit 1; }

"$tool" set-string Datapath /x || fail "set-string"
[ "$("$tool" get DataPath)" = "/x" ] || fail "get DataPath"
err=$("$tool" get-number P1mode 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] || fail "get-number on absent value exits $rc"
[ "$err" = "'P1mode' の取得に失敗しました" ] || fail "message: $err"
"$tool" set-number P2mode 3 || fail "set-number"
[ "$("$tool" get-number p2mode)" = "3" ] || fail "get-number"
err=$("$tool" get P2mode 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [ "$err" = "'P2mode' のﾃﾞｰﾀ型が不正です" ] || fail "type error: $rc $err"
"$tool" set-flag cb_SeaTop 1 || fail "set-flag"
[ "$("$tool" get-flag cb_Seatop)" = "1" ] || fail "get-flag"
"$tool" set-flag cb_Fog 2 2>/dev/null && fail "set-flag accepts 2"
"$tool" set-number P1mode abc 2>/dev/null && fail "set-number accepts abc"
"$tool" list | grep -q "^P2mode	REG_DWORD	3$" || fail "list"
"$tool" set-number P2mode 08 || fail "set-number 08"
[ "$("$tool" get-number P2mode)" = "8" ] || fail "08 reads as eight"
"$tool" set-number P2mode 0x10 && [ "$("$tool" get-number P2mode)" = "16" ] || fail "hex"
"$tool" set-number P2mode -0x10 && [ "$("$tool" get-number P2mode)" = "-16" ] || fail "negative hex"
"$tool" set-number P2mode 0x 2>/dev/null && fail "set-number accepts 0x"
# A store that is no store: listing it is an error, not an empty list.
echo "not a database" > "$dir/junk.sqlite"
err=$(NAUTILEX_SETTINGS="$dir/junk.sqlite" "$tool" list 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [ "$err" = "nautilex-settings: cannot open the settings store $dir/junk.sqlite" ] ||
  fail "list of a broken store: $rc $err"
"$tool" bogus 2>/dev/null; [ $? -eq 2 ] || fail "usage status"
# A store that may not be written is still read; a write fails with the store's message.
# Root may write anything, so as root the reader is the unprivileged "nobody".
ro="$dir/ro"
mkdir "$ro"
NAUTILEX_SETTINGS="$ro/s.sqlite" "$tool" set-string Datapath /games || fail "make the store"
as_reader=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$ro"
  as_reader=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 0444 "$ro/s.sqlite"
chmod 0555 "$ro"
chmod 0755 "$dir"
[ "$(NAUTILEX_SETTINGS="$ro/s.sqlite" "${as_reader[@]}" "$tool" get DataPath)" = "/games" ] ||
  fail "read of a read-only store"
err=$(NAUTILEX_SETTINGS="$ro/s.sqlite" "${as_reader[@]}" "$tool" set-string P1 x 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [ "$err" = "'P1' の設定に失敗しました" ] || fail "write to a read-only store: $rc $err"
chmod 0755 "$ro"
echo PASS
