#!/usr/bin/env bash
# Installs what is missing, builds, and starts Talmo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# Qt's web engine refuses its sandbox as root.
if [[ $(id -u) -eq 0 ]]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-xcb}"
exec ./build/talmo
