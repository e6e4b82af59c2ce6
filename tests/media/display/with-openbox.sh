#!/bin/sh
# Runs a command on the current X server under openbox, once openbox has taken the
# screen (its supporting window named on the root window); ends openbox afterwards.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  i=$((i + 1))
  [ $i -gt 100 ] && { echo "openbox did not start" >&2; kill $wm; exit 1; }
  sleep 0.05
done
NAUTILEX_TEST_WM=openbox "$@"
status=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $status
