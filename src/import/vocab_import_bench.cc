// Import throughput on inputs at the 2 MiB limit: parsing plus the one-transaction insert into a
// fresh database, reported as rows per second; and how long a zip bomb takes to be refused.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "import/csv_import.h"
#include "import/vocab_import.h"
#include "import/xlsx_import.h"
#include "import/xlsx_test_support.h"
#include "import/xlsx_writer.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::import {
namespace {

constexpr std::int64_t kUserDeck = 6;

std::string row_text(std::size_t i, const char* what) {
  return std::string(what) + " " + std::to_string(i);
}

// A CSV text just under the input limit.
std::string csv_at_limit(std::size_t& rows) {
  std::string csv = "word,meaning,example\n";
  rows = 0;
  while (true) {
    const std::string line = row_text(rows, "word") + "," + row_text(rows, "nghia") + "," +
                             row_text(rows, "an example sentence for") + "\n";
    if (csv.size() + line.size() > kMaxImportBytes) return csv;
    csv += line;
    ++rows;
  }
}

std::vector<std::uint8_t> xlsx_with_rows(std::size_t rows) {
  auto bytes = build_xlsx_bytes([rows](lxw_workbook* workbook) -> Status {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(sheet, 0, 0, "word", nullptr);
    worksheet_write_string(sheet, 0, 1, "meaning", nullptr);
    worksheet_write_string(sheet, 0, 2, "example", nullptr);
    for (std::size_t i = 0; i < rows; ++i) {
      const auto row = static_cast<lxw_row_t>(i + 1);
      worksheet_write_string(sheet, row, 0, row_text(i, "word").c_str(), nullptr);
      worksheet_write_string(sheet, row, 1, row_text(i, "nghia").c_str(), nullptr);
      worksheet_write_string(sheet, row, 2, row_text(i, "an example sentence for").c_str(),
                             nullptr);
    }
    return {};
  });
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// The largest workbook of this shape under the input limit, found by halving the step; built once
// (it takes seconds) and kept for every run of the benchmarks below.
const std::vector<std::uint8_t>& xlsx_at_limit(std::size_t& rows) {
  static std::size_t found_rows = 0;
  static const std::vector<std::uint8_t> best = [] {
    std::vector<std::uint8_t> largest;
    for (std::size_t step = 65536; step >= 1024; step /= 2) {
      while (true) {
        auto candidate = xlsx_with_rows(found_rows + step);
        if (candidate.empty() || candidate.size() > kMaxImportBytes) break;
        found_rows += step;
        largest = std::move(candidate);
      }
    }
    return largest;
  }();
  rows = found_rows;
  return best;
}

template <typename Import>
void run_imports(benchmark::State& state, std::size_t rows, Import import) {
  const talmo::testing::FakeClock clock(from_unix_millis(1741305600000));
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<talmo::testing::MigratedDb>();
    state.ResumeTiming();
    const Result<ImportResult> added = import(db->pool(), clock);
    if (!added || static_cast<std::size_t>(added->added) != rows) {
      state.SkipWithError(added ? "wrong count" : added.error().message().c_str());
      break;
    }
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ImportCsvAtLimit(benchmark::State& state) {
  std::size_t rows = 0;
  const std::string csv = csv_at_limit(rows);
  run_imports(state, rows, [&](db::DbPool& pool, const Clock& clock) {
    return import_vocab_csv(pool, clock, kUserDeck, csv);
  });
}
BENCHMARK(BM_ImportCsvAtLimit)->Unit(benchmark::kMillisecond);

// The parsing share of the import above: reading, normalising and checking the rows.
void BM_ParseCsvAtLimit(benchmark::State& state) {
  std::size_t rows = 0;
  const std::string csv = csv_at_limit(rows);
  for (auto _ : state) benchmark::DoNotOptimize(parse_vocab_csv(csv));
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ParseCsvAtLimit)->Unit(benchmark::kMillisecond);

void BM_ImportXlsxAtLimit(benchmark::State& state) {
  std::size_t rows = 0;
  const std::vector<std::uint8_t>& bytes = xlsx_at_limit(rows);
  state.counters["bytes"] = static_cast<double>(bytes.size());
  run_imports(state, rows, [&](db::DbPool& pool, const Clock& clock) {
    return import_vocab_xlsx(pool, clock, kUserDeck, bytes);
  });
}
BENCHMARK(BM_ImportXlsxAtLimit)->Unit(benchmark::kMillisecond);

void BM_ParseXlsxAtLimit(benchmark::State& state) {
  std::size_t rows = 0;
  const std::vector<std::uint8_t>& bytes = xlsx_at_limit(rows);
  for (auto _ : state) benchmark::DoNotOptimize(parse_vocab_xlsx(bytes));
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ParseXlsxAtLimit)->Unit(benchmark::kMillisecond);

// A 256 MiB sheet compressed to about 256 KiB: refused from its declared size.
void BM_RefuseZipBomb(benchmark::State& state) {
  const std::string sheet = std::string("<worksheet ") + testing::kSheetNamespaces +
                            "><sheetData>" + std::string(256u << 20, ' ') +
                            "</sheetData></worksheet>";
  auto parts = testing::workbook_parts("");
  parts[4].second = sheet;
  const std::vector<std::uint8_t> bomb = testing::zip_parts(parts);
  state.counters["bytes"] = static_cast<double>(bomb.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(parse_vocab_xlsx(bomb));
  }
}
BENCHMARK(BM_RefuseZipBomb)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talmo::import
