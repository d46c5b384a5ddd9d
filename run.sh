#!/usr/bin/env bash
# Builds Streamlab and starts it in a demo working directory (demo/) whose
# net.cfg sends to the program's own port on this machine, so one copy can
# show the whole road of a bit. A demo user with a random password is made
# on the first run; its password is printed once.
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure-packages.sh cmake ninja-build g++ pkg-config qt6-base-dev libsodium-dev \
  fonts-liberation fonts-dejavu-core fonts-freefont-ttf
# The interface's translations: Qt Linguist's tools build them, Qt's own
# translations speak the toolkit's texts in the same language.
tools/ensure-packages.sh qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
# Lesson recordings: libpcap to write and read them.
tools/ensure-packages.sh libpcap-dev

build=build/release
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target streamlab streamlab-passwd

demo=demo
mkdir -p "$demo"
if [ ! -f "$demo/net.cfg" ]; then
  printf 'Host=localhost\r\nHostPort=7705\r\nServerPort=7705\r\n' >"$demo/net.cfg"
fi
if [ ! -f "$demo/login.psw" ]; then
  password=$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 10)
  printf '%s\n' "$password" | "$build/tools/streamlab-passwd" demo "$demo/login.psw" >/dev/null
  echo "Demo user: demo, password: $password (shown only now; delete demo/login.psw for a new one)"
fi

cd "$demo"
exec "../$build/app/streamlab" "$@"
