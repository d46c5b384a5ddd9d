#!/usr/bin/env bash
# Builds the Debian package from a release build folder, unpacks it into a
# temporary folder and checks its files, its dependency list, its version,
# the desktop entry, the AppStream metadata and the manual pages, and what
# lintian says about it.
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}

cmake --build "$build" --target streamlab_package_docs >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls -t "$build"/streamlab_*.deb | head -1)
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"

status=0
fail() { echo "$*"; status=1; }

desktop=usr/share/applications/io.github.streamlab.streamlab.desktop
metainfo=usr/share/metainfo/io.github.streamlab.streamlab.metainfo.xml
for file in usr/bin/streamlab usr/bin/streamlab-passwd \
  $desktop $metainfo \
  usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/streamlab.png \
  usr/share/man/man1/streamlab.1.gz usr/share/man/man1/streamlab-passwd.1.gz \
  usr/share/man/ru/man1/streamlab.1.gz usr/share/man/ru/man1/streamlab-passwd.1.gz \
  usr/share/doc/streamlab/channel-flip.png usr/share/doc/streamlab/en/my-cipher.png \
  usr/share/doc/streamlab/README.md usr/share/doc/streamlab/guide.ru.md usr/share/doc/streamlab/guide.en.md \
  usr/share/doc/streamlab/copyright usr/share/doc/streamlab/changelog.gz; do
  [ -e "$unpacked/$file" ] || fail "package lacks $file"
done
depends=$(dpkg-deb -f "$package" Depends)
for dependency in libqt6widgets6 libqt6gui6 libsodium23 libpcap0.8 libgcc-s1 qt6-qpa-plugins \
  qt6-translations-l10n fonts-liberation; do
  grep -q "$dependency" <<<"$depends" || fail "package does not depend on $dependency"
done
# The pictures are drawn by code: no SVG library.
if grep -q "libqt6svg" <<<"$depends"; then fail "package depends on Qt Svg"; fi
# The versions the build's libraries ask for, from dpkg-shlibdeps.
for dependency in libc6 libstdc++6; do
  [[ $depends == *"$dependency (>= "[0-9]* ]] || fail "package depends on $dependency without a version"
done

grep -q '^Name\[ru\]=' "$unpacked/$desktop" || fail "desktop entry has no Russian name"
grep -q '<lang>en</lang>' "$unpacked/$metainfo" || fail "AppStream metadata does not name the English interface"
grep -qx 'Exec=streamlab --user-folder' "$unpacked/$desktop" \
  || fail "desktop entry does not start streamlab in the user folder"
grep -qx 'Exec=streamlab --user-folder --scale 1.5' "$unpacked/$desktop" \
  || fail "desktop entry has no projector action"
desktop-file-validate "$unpacked/$desktop" || fail "desktop entry is not valid"
appstreamcli validate --no-net --pedantic "$unpacked/$metainfo" >/dev/null \
  || { appstreamcli validate --no-net --pedantic "$unpacked/$metainfo"; fail "AppStream metadata is not valid"; }

# One version everywhere: the package, both programs, the manual pages,
# the AppStream release and the changelog.
version=$(dpkg-deb -f "$package" Version)
for program in streamlab streamlab-passwd; do
  shown=$(env -u DISPLAY -u WAYLAND_DISPLAY "$unpacked/usr/bin/$program" --version </dev/null 2>&1) || true
  [ "$shown" = "$program $version" ] || fail "$program --version says \"$shown\", the package is $version"
  zcat "$unpacked/usr/share/man/man1/$program.1.gz" | grep -q "^\.TH .* \"streamlab $version\"" \
    || fail "manual page $program(1) is not of version $version"
done
grep -q "<release version=\"$version\"" "$unpacked/$metainfo" || fail "AppStream metadata lacks release $version"
zcat "$unpacked/usr/share/doc/streamlab/changelog.gz" | head -1 | grep -q "^streamlab ($version)" \
  || fail "changelog does not begin with version $version"

# lintian's errors and warnings fail the check; whatever it says is shown.
lintian_status=0
report=$(lintian --info --fail-on error,warning "$package" 2>&1) || lintian_status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ $lintian_status -eq 0 ] || fail "lintian reports errors or warnings"

# The Wireshark dissector, among Debian's global Lua plugins.
[ -n "$(find "$unpacked/usr/lib" -path '*/wireshark/plugins/streamlab.lua' 2>/dev/null)" ] \
  || { echo "package lacks the Wireshark dissector"; status=1; }

if [ $status -eq 0 ]; then
  echo "Package $(basename "$package"): files, dependencies, version, desktop entry, AppStream data," \
    "manual pages and lintian checked."
fi
exit $status
