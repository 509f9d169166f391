#!/usr/bin/env bash
# Builds into build/: the targets named (all of them when none is). Configures only a tree that
# was never configured; after that ninja configures again by itself when a CMakeLists.txt changes,
# and a build with nothing to do does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build/build.ninja ]]; then
  cmake --preset default >/dev/null
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset default "${targets[@]}"
