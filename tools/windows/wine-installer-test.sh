#!/usr/bin/env bash
# The installer under Wine, as a user without administrator rights runs it
# (silently): the programs land in the user's programs folder with the two
# Start-menu entries, and the uninstaller removes them and leaves the
# user's working folder and its files alone. Run inside wine-tests.sh's
# Wine session.
#
#   wine-installer-test.sh SETUP_EXE
set -euo pipefail
setup=$1
fail() { echo "Installer test: $*" >&2; exit 1; }
user_dir=$WINEPREFIX/drive_c/users/${USER:-$(id -un)}
[ -d "$user_dir" ] || user_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
programs=$user_dir/AppData/Local/Programs/Streamlab
menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Streamlab"
documents=$user_dir/Documents/Streamlab

timeout 120 wine "$setup" /S || fail "the installer failed"
for file in streamlab.exe streamlab-passwd.exe Qt6Core.dll qt.conf plugins/platforms/qwindows.dll uninstall.exe; do
  [ -f "$programs/$file" ] || fail "$file was not installed"
done
for entry in "Метод потоковой шифрации" "Для проектора"; do
  [ -f "$menu/$entry.lnk" ] || fail "no Start-menu entry \"$entry\""
done
# A shortcut holds its arguments in UTF-16.
LC_ALL=C grep -qaP -- '-\x00-\x00s\x00c\x00a\x00l\x00e\x00 \x001\x00\.\x005\x00' "$menu/Для проектора.lnk" \
  || fail "\"Для проектора\" does not start with --scale 1.5"

mkdir -p "$documents"
printf 'Host=localhost\r\nHostPort=7705\r\nServerPort=7705\r\n' >"$documents/net.cfg"
timeout 120 wine "$programs/uninstall.exe" /S || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself in the temporary folder.
deadline=$((SECONDS + 60))
while [ -e "$programs" ] || [ -e "$menu" ]; do
  [ $SECONDS -lt $deadline ] || fail "the uninstaller left $( [ -e "$programs" ] && echo "$programs" || echo "$menu")"
  sleep 0.2
done
[ -f "$documents/net.cfg" ] || fail "the uninstaller removed the user's folder"
rm -rf "$documents"
echo "Installer test: installed for the user with both Start-menu entries, uninstalled leaving the user's folder"
