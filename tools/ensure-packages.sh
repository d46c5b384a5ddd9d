#!/usr/bin/env bash
# Installs the Debian packages given as arguments that are not installed yet,
# through sudo when not root. Quiet and quick when everything is there.
set -euo pipefail

missing=()
for pkg in "$@"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Through env: sudo drops DEBIAN_FRONTEND from the environment, and debconf
# would ask its questions (wireshark-common's) in the middle of a run.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
