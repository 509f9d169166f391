#!/usr/bin/env bash
# Installs what is missing, builds, and runs every suite: C++ (CTest), web interface (Vitest),
# end to end (the real program under Xvfb, driven over the DevTools protocol).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/build.sh

echo "== C++ tests, TZ=UTC"
TZ=UTC ctest --preset default --parallel "$(nproc)"
# Every time stored, sent or compared is UTC whatever the zone says: the core's tests run again in
# the users' zone (UTC+7) and west of Greenwich with a fractional offset (UTC-3:30). The window
# shell's, the key ring's and LibreOffice's tests handle no times.
for zone in Asia/Ho_Chi_Minh America/St_Johns; do
  echo "== C++ tests of the core, TZ=$zone"
  TZ=$zone ctest --preset default --parallel "$(nproc)" -E 'LibreOffice|^shell\.|^keychain_vault\.|soffice'
done

# A second, sanitized build of only what the readers reach; each fuzzer runs a few seconds from
# its seed corpus, and the first crash, leak or hang fails.
echo "== Fuzz targets, briefly, on their seed corpora"
FUZZ_BUILD_JOBS="$(nproc)" bash scripts/fuzz.sh 5

echo "== Built-in deck data validation"
node --test data/test/

echo "== Pet clips and pictures"
(cd art && npm test && npm run gallery)

echo "== Web interface tests"
(cd ui && npx vitest run)

echo "== End-to-end tests"
(cd tests/e2e && TZ=UTC npm test)

echo "== End-to-end tests that store or show times, TZ=Asia/Ho_Chi_Minh"
(cd tests/e2e && TZ=Asia/Ho_Chi_Minh npm run test:time-zone)
