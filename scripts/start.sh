#!/usr/bin/env bash
# Installs what is missing, builds what changed, and starts Talmo: on a built, unchanged tree it
# only starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
bash scripts/build.sh talmo
# Qt's web engine refuses its sandbox as root.
if [[ $(id -u) -eq 0 ]]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-xcb}"
exec ./build/talmo
