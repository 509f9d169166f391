#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each one for SECONDS seconds
# (default 300), starting from its seed corpus in tests/fuzz/corpus/<reader>/. What a run finds
# worth keeping goes to build-fuzz/corpus/<reader>/, a crash to build-fuzz/findings/<reader>/;
# the first crash fails the script. Usage: scripts/fuzz.sh [SECONDS] [READER...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipped" >&2
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}"

readers=("$@")
if ((${#readers[@]} == 0)); then
  for folder in tests/fuzz/corpus/*/; do readers+=("$(basename "$folder")"); done
fi
for reader in "${readers[@]}"; do
  corpus=build-fuzz/corpus/$reader
  findings=build-fuzz/findings/$reader
  mkdir -p "$corpus" "$findings"
  echo "== fuzz $reader for ${seconds}s"
  # Bounded inputs and memory: a reader must answer any file the size of a real one.
  status=0
  build-fuzz/tests/fuzz/fuzz_"$reader" -max_total_time="$seconds" -max_len=65536 \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "tests/fuzz/corpus/$reader" >"$findings/last-run.log" 2>&1 || status=$?
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY|artifact_prefix|Test unit written)' \
    "$findings/last-run.log" || true
  # A fuzzer that stops early without leaving an input (one that cannot start) fails as well.
  if ((status != 0)) || compgen -G "$findings/crash-*" >/dev/null ||
     compgen -G "$findings/leak-*" >/dev/null || compgen -G "$findings/timeout-*" >/dev/null ||
     compgen -G "$findings/oom-*" >/dev/null; then
    echo "fuzz: $reader failed (exit $status); its output is in $findings/last-run.log" >&2
    exit 1
  fi
done
