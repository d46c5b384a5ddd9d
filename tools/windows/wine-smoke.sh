#!/usr/bin/env bash
# A lesson between streamlab.exe under Wine and a native copy on loopback,
# through the real window: logs in, opens the scrambler and types "AB";
# the native copy's descrambler must show "AB". Run by wine-tests.sh inside
# its Wine session (WINEPREFIX and DISPLAY set).
#
#   wine-smoke.sh TOOLCHAIN_PREFIX WINDOWS_TREE NATIVE_TREE
#
# The native copy is the tests' scrembler_peer: a descrambler with its own
# link that prints what it received. login.psw is written by the native
# streamlab-passwd, so the Windows program also reads a Linux-made file.
set -euo pipefail
prefix=$1
tree=$(realpath "$2")
native=$(realpath "$3")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$tree/wine-smoke
rm -rf "$work"
mkdir -p "$work/folder"

# On a failure: what the screen shows, by the windows' captions and as a
# picture.
fail() {
  echo "Wine smoke test: $*" >&2
  echo "Windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sort -u | paste -sd '|')" >&2
  import -window root "$work/screen.png" 2>/dev/null && echo "Screen: $work/screen.png" >&2
  exit 1
}
# Waits up to $1 seconds for the command after it to succeed.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
# A shown window by its whole caption. Wine writes a Cyrillic caption only
# into _NET_WM_NAME (WM_NAME holds question marks), which getwindowname
# reads but search --name does not.
window() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
  done
  return 0
}
has_window() { [ -n "$(window "$1")" ]; }
no_window() { [ -z "$(window "$1")" ]; }

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT

# The native descrambler, start value 0 like the scrambler's, waiting for
# the 24 bits of "AB" and the carriage return that Enter sends (the
# descrambler shows it as a line break).
QT_QPA_PLATFORM=offscreen timeout 200 "$native/tests/support/scrembler_peer" 0 24 90000 \
  >"$work/peer.out" 2>"$work/peer.err" &
peer=$!
pids+=("$peer")
wait_until 30 grep -q '^port ' "$work/peer.out" || fail "the native peer did not start: $(cat "$work/peer.err")"
port=$(sed -n 's/^port //p' "$work/peer.out")

printf 'Host=127.0.0.1\r\nHostPort=%s\r\nServerPort=0\r\n' "$port" >"$work/folder/net.cfg"
printf 'parol-123\n' | "$native/tools/streamlab-passwd" --stdin uchitel "$work/folder/login.psw" >/dev/null

STREAMLAB_WINE_TIMEOUT=300 "$here/wine-run" "$prefix" "$tree/app/streamlab.exe" --lang ru --dir "Z:${work//\//\\}\\folder" \
  >"$work/program.out" 2>&1 &
pids+=("$!")
main="Метод потоковой шифрации"
wait_until 120 has_window "$main" || fail "no main window within 120 s"
xdotool windowfocus --sync "$(window "$main")"

# "Файл" → "Вход" by the keyboard: Alt opens the menu bar.
xdotool key alt Down Return
wait_until 30 has_window "Вход" || fail "the login dialog did not open"
# There is no window manager: a click on its caption makes Wine activate
# the dialog, so that the keyboard reaches it.
xdotool mousemove --window "$(window "Вход")" 60 8 click 1
xdotool type --delay 20 uchitel
xdotool key Tab
xdotool type --delay 20 parol-123
xdotool key Tab space
wait_until 30 no_window "Вход" || fail "the login dialog did not close"

# "Шифрация" → "Скремблер". Its line to send, which Enter sends, lies
# below the box of the text sent (which takes Tab as a character), at the
# place the scrambler opens in the main window on this screen: a click
# puts the keyboard there.
xdotool windowfocus --sync "$(window "$main")"
xdotool key alt Right Down Return
# The scrambler is a window inside the main one, which X does not know:
# it is open once its line (white) shows there. A click before that would
# go to the main window's empty area, and the keys with it.
line_shown() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$(window "$main")")"
  [ "$(import -window root -crop "1x1+$((X + 155))+$((Y + 161))" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')" = "#FFFFFF" ]
}
wait_until 60 line_shown || fail "the scrambler's line did not show within 60 s"
xdotool mousemove --window "$(window "$main")" 155 161 click 1
xdotool type --delay 100 AB
xdotool key Return

wait "$peer" || fail "the native peer failed: $(cat "$work/peer.err")"
pids=("${pids[@]:1}")
grep -q '^bits 24$' "$work/peer.out" || fail "the native descrambler received $(sed -n 's/^bits //p' "$work/peer.out") of 24 bits"
text=$(sed -n 's/^text //p' "$work/peer.out")
[ "$text" = 41420d0a ] || fail "the native descrambler shows the bytes $text, not \"AB\" and a line's end (41420d0a)"
echo "Wine smoke test: streamlab.exe under Wine sent \"AB\" to a native descrambler, which shows \"AB\""
