#!/usr/bin/env bash
# Builds the Debian package from a release build folder, unpacks it into a
# temporary folder and checks its files and its dependency list.
set -euo pipefail
build=${1:?usage: check-package.sh BUILD_DIR}

(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls -t "$build"/streamlab_*.deb | head -1)
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"

status=0
for file in usr/bin/streamlab usr/bin/streamlab-passwd \
  usr/share/applications/streamlab.desktop usr/share/icons/hicolor/scalable/apps/streamlab.svg \
  usr/share/doc/streamlab/README.md usr/share/doc/streamlab/guide.ru.md; do
  [ -e "$unpacked/$file" ] || { echo "package lacks $file"; status=1; }
done
depends=$(dpkg-deb -f "$package" Depends)
for dependency in libqt6widgets6 libqt6gui6 libqt6svg6 libsodium23 fonts-liberation; do
  grep -q "$dependency" <<<"$depends" || { echo "package does not depend on $dependency"; status=1; }
done
grep -q '^Name\[ru\]=' "$unpacked/usr/share/applications/streamlab.desktop" \
  || { echo "desktop entry has no Russian name"; status=1; }

if [ $status -eq 0 ]; then
  echo "Package $(basename "$package"): files and dependencies present."
fi
exit $status
