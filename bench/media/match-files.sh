# Sourced by the battle's benchmark and screenshot scripts: a match's files as the
# launcher leaves them, in a work folder of their own. match_files BUILD WORK STAGE P1 P2
# makes WORK/ssx (the shared data linked, the stage and both ships unpacked), WORK/run
# and WORK/cache, and a settings store WORK/settings.sqlite (NAUTILEX_SETTINGS and
# XDG_CACHE_HOME are exported) for single play of P1 against P2 with every graphics
# option on. S names the settings tool afterwards.
match_files() {
  local build="$1" work="$2" stage="$3" p1="$4" p2="$5"
  mkdir -p "$work/ssx" "$work/run" "$work/cache"
  chmod 700 "$work/run"
  for f in "$build"/ssx/*; do ln -s "$f" "$work/ssx/"; done
  export NAUTILEX_SETTINGS="$work/settings.sqlite" XDG_CACHE_HOME="$work/cache"
  "$build/nautilex-pack" unpack "$build/ssx/Submarines.pck" "$work/ssx" "$stage.Map" "$stage.bmp" \
    "$p1.ssx" "$p1.x" "T$p1.x" "$p1.bmp" "$p2.ssx" "$p2.x" "T$p2.x" "$p2.bmp" >/dev/null
  S="$build/nautilex-settings"
  "$S" set-string DataPath "$work/ssx" >/dev/null
  "$S" set-string StageNo "$stage" >/dev/null
  "$S" set-string P1 "$work/ssx/$p1.ssx" >/dev/null
  "$S" set-string P2 "$work/ssx/$p2.ssx" >/dev/null
  "$S" set-string PLAYER P1 >/dev/null
  "$S" set-flag cb_Debugmode 0 >/dev/null
  local flag
  for flag in cb_fog cb_flea cb_Textur cb_textur cb_Bomflea cb_Seatop cb_SeabottomTexture; do
    "$S" set-flag "$flag" 1 >/dev/null
  done
}
