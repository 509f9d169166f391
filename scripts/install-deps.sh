#!/usr/bin/env bash
# Installs what Talmo needs on Debian 12 and nothing it already has.
#   install-deps.sh run    what building and running the program needs (scripts/start.sh)
#   install-deps.sh test   that, and what the test suites need (scripts/test-all.sh; the default)
# System packages are asked of dpkg in one call and installed only when missing. An npm folder is
# installed again only when its lock file or the node version changed since its last install: the
# stamp node_modules/.talmo-stamp holds both.
set -euo pipefail
cd "$(dirname "$0")/.."

purpose=${1:-test}
case $purpose in
  run | test) ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

# Building needs the test and benchmark headers too: the one configure step declares every target.
run_packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates curl tzdata
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev qt6-webengine-dev-tools
  libqt6webenginecore6-bin libqt6svg6 qt6-qpa-plugins qtkeychain-qt6-dev
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libasio-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev uuid-dev libicu-dev
  libsodium-dev libbrotli-dev libxlsxwriter-dev libzip-dev libpugixml-dev
  libespeak-ng-dev espeak-ng-data
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxext-dev libxfixes-dev libxi-dev libxcb1-dev libxcb-randr0-dev
  clang libclang-rt-14-dev
  nodejs npm
  dbus gnome-keyring
  fonts-noto-color-emoji fonts-wqy-microhei
)
test_packages=(
  sqlite3 espeak-ng lame minisign
  xvfb xserver-xorg-core xserver-xorg-video-dummy xauth xdotool x11-utils x11-xserver-utils
  xcompmgr openbox trayer imagemagick weston xwayland
  dbus-x11 libsecret-tools python3
  libreoffice-calc-nogui
  wordnet-base
)
run_npm=(ui)
test_npm=(tests/e2e art)

packages=("${run_packages[@]}")
npm_folders=("${run_npm[@]}")
if [[ $purpose == test ]]; then
  packages+=("${test_packages[@]}")
  npm_folders+=("${test_npm[@]}")
fi

# node and npm may come from outside Debian's packages; accept them as they are.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${packages[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
  packages=("${filtered[@]}")
fi

# One dpkg call; a package it does not list as installed ("ii"), or does not list at all, is missing.
declare -A installed=()
while read -r status name; do
  [[ $status == ii ]] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do [[ -n ${installed[$p]:-} ]] || missing+=("$p"); done

if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "install-deps: system packages already installed"
fi

for folder in "${npm_folders[@]}"; do
  stamp="$folder/node_modules/.talmo-stamp"
  wanted="$(sha256sum "$folder/package-lock.json" | cut -d' ' -f1) node $(node --version)"
  if [[ -f $stamp && $(<"$stamp") == "$wanted" ]]; then
    echo "install-deps: $folder/node_modules already matches its lock file"
    continue
  fi
  (cd "$folder" && npm ci --no-audit --no-fund)
  printf '%s\n' "$wanted" >"$stamp"
done
