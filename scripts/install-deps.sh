#!/usr/bin/env bash
# Installs what building, running and testing Talmo needs on Debian 12.
# Safe to run again: apt-get and npm ci leave an installed system as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates curl tzdata
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev qt6-webengine-dev-tools
  libqt6webenginecore6-bin libqt6svg6 qt6-qpa-plugins qtkeychain-qt6-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libspdlog-dev libfmt-dev libasio-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev uuid-dev libicu-dev espeak-ng lame
  libsodium-dev minisign libbrotli-dev libxlsxwriter-dev libzip-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxi-dev libxcb1-dev
  clang libclang-rt-14-dev
  nodejs npm
  xvfb xauth xdotool x11-utils xcompmgr trayer imagemagick
  dbus dbus-x11 gnome-keyring libsecret-tools
  libreoffice-calc-nogui
  fonts-noto-color-emoji fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from outside Debian's packages; accept them as they are.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]}")
fi

if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

(cd ui && npm ci --no-audit --no-fund)
(cd tests/e2e && npm ci --no-audit --no-fund)
(cd art && npm ci --no-audit --no-fund)
