#!/usr/bin/env bash
# Installs what is missing, builds, and runs every suite: C++ (CTest), web interface (Vitest),
# end to end (the real program under Xvfb, driven over the DevTools protocol).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

echo "== C++ tests"
ctest --preset default --parallel "$(nproc)"

echo "== Fuzz targets, briefly, on their seed corpora"
FUZZ_BUILD_JOBS="$(nproc)" bash scripts/fuzz.sh 5

echo "== Built-in deck data validation"
node --test data/test/

echo "== Pet clips and pictures"
(cd art && npm test && npm run gallery)

echo "== Web interface tests"
(cd ui && npx vitest run)

echo "== End-to-end tests"
(cd tests/e2e && npm test)
