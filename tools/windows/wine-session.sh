# Sourced by tools/windows/build.sh and the Wine tests: a private Wine
# session for programs built for Windows.
#
#   wine_session_start FOLDER    a Wine prefix in FOLDER/prefix, its
#                                persistent wineserver, and a private Xvfb
#                                whose DISPLAY is exported
#   wine_session_stop            ends what wine_session_start started
#
# wineserver and Wine's services (wineboot) start here, before any test:
# the services the first Wine program starts would otherwise inherit that
# program's output pipes, and CTest would wait for them to close.

wine_session_start() {
  local folder=$1
  mkdir -p "$folder/prefix"
  export WINEPREFIX=$folder/prefix WINEARCH=win64 WINEDEBUG=-all
  # No Mono and no Gecko: the first start would offer to download them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  wine_session_folder=$folder

  rm -f "$folder/display"
  Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp -noreset 3>"$folder/display" \
    </dev/null >"$folder/xvfb.log" 2>&1 &
  wine_session_xvfb=$!
  local waited=0
  until [ -s "$folder/display" ]; do
    if ! kill -0 "$wine_session_xvfb" 2>/dev/null || [ $waited -ge 100 ]; then
      echo "Xvfb did not start (log: $folder/xvfb.log)" >&2
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  export DISPLAY=:$(cat "$folder/display")

  wineserver -p </dev/null >"$folder/wineserver.log" 2>&1
  if ! timeout 300 wineboot -i </dev/null >"$folder/wineboot.log" 2>&1; then
    echo "wineboot did not finish within 300 s (log: $folder/wineboot.log)" >&2
    return 1
  fi
  # Debian's Wine does not find its own fonts: without Tahoma, Qt's
  # interface font falls back to a serif face.
  cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

wine_session_stop() {
  [ -n "${WINEPREFIX:-}" ] && timeout 30 wineserver -k >/dev/null 2>&1 || true
  if [ -n "${wine_session_xvfb:-}" ]; then
    kill "$wine_session_xvfb" 2>/dev/null || true
    wait "$wine_session_xvfb" 2>/dev/null || true
    wine_session_xvfb=
  fi
}
