// Reports the median and the 99th percentile of the calls a benchmark timed, in microseconds, as
// its counters "median_us" and "p99_us".
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace talmo::testing {

inline void report_latency(benchmark::State& state, std::vector<double> micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

}  // namespace talmo::testing
