#!/usr/bin/env bash
# Makes the Windows deliverables from a cross-built tree: a portable folder
# and its zip, and the NSIS installer of the same folder.
#
#   package.sh TREE TOOLCHAIN_PREFIX OUTPUT_BASE
#
# writes OUTPUT_BASE/ (the folder), OUTPUT_BASE.zip and OUTPUT_BASE-setup.exe.
set -euo pipefail
tree=$1
prefix=$2
out=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
name=$(basename "$out")
version=${name#streamlab-}
version=${version%-win64}
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
search=("$prefix/bin" "$runtime" /usr/x86_64-w64-mingw32/lib)

rm -rf "$out" "$out.zip" "$out-setup.exe"
mkdir -p "$out/plugins/platforms" "$out/plugins/styles" "$out/translations"
cp "$tree/app/streamlab.exe" "$tree/tools/streamlab-passwd.exe" "$out/"
cp "$prefix/plugins/platforms/qwindows.dll" "$out/plugins/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$out/plugins/styles/"

# Every DLL the programs and plugins import that is not Windows' own, and
# what those import in turn.
deployed=()
deploy_imports() {
  local dll path
  for dll in $(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'); do
    [[ " ${deployed[*]} " == *" $dll "* ]] && continue
    path=
    for dir in "${search[@]}"; do
      [ -f "$dir/$dll" ] && { path=$dir/$dll; break; }
    done
    [ -n "$path" ] || continue
    deployed+=("$dll")
    cp "$path" "$out/"
    deploy_imports "$path"
  done
}
for binary in "$out"/*.exe "$out"/plugins/*/*.dll; do
  deploy_imports "$binary"
done
find "$out" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded

# The folder's layout for Qt, and Qt's own texts in the program's languages
# (the program's are built into it).
printf '[Paths]\nPlugins = plugins\nTranslations = translations\n' >"$out/qt.conf"
for language in ru en; do
  qm=/usr/share/qt6/translations/qtbase_$language.qm
  [ -f "$qm" ] && cp "$qm" "$out/translations/"
done
cp LICENSE "$out/LICENSE.txt"
cp docs/guide.ru.md "$out/guide.ru.md"
cp docs/guide.en.md "$out/guide.en.md"

# The zip holds the folder itself, so it unpacks into one folder.
(cd "$(dirname "$out")" && zip -qr9 "$name.zip" "$name")

# The installer: the same files, and an uninstaller that removes exactly
# those (never the user's working folder).
files=build/windows/installer-files.nsh
uninstall=build/windows/uninstaller-files.nsh
: >"$files"
: >"$uninstall"
while IFS= read -r dir; do
  rel=${dir#"$out"}
  rel=${rel#/}
  printf 'SetOutPath "$INSTDIR%s"\n' "${rel:+\\${rel//\//\\}}" >>"$files"
  for file in "$dir"/*; do
    [ -f "$file" ] || continue
    printf 'File "%s"\n' "$(realpath "$file")" >>"$files"
    printf 'Delete "$INSTDIR%s\\%s"\n' "${rel:+\\${rel//\//\\}}" "$(basename "$file")" >>"$uninstall"
  done
done < <(find "$out" -type d | sort)
find "$out" -mindepth 1 -type d | sort -r | while IFS= read -r dir; do
  rel=${dir#"$out"/}
  printf 'RMDir "$INSTDIR\\%s"\n' "${rel//\//\\}" >>"$uninstall"
done
printf 'RMDir "$INSTDIR"\n' >>"$uninstall"
size_kb=$(du -sk "$out" | cut -f1)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSIZE_KB="$size_kb" \
  -DFILES="$(realpath "$files")" -DUNINSTALL_FILES="$(realpath "$uninstall")" \
  -DOUTFILE="$(realpath "$(dirname "$out")")/$name-setup.exe" "$here/installer.nsi" \
  >build/windows/makensis.log 2>&1 \
  || { tail -30 build/windows/makensis.log; echo "makensis failed (log: build/windows/makensis.log)" >&2; exit 1; }
echo "$out.zip: $(du -h "$out.zip" | cut -f1)"
echo "$out-setup.exe: $(du -h "$out-setup.exe" | cut -f1)"
