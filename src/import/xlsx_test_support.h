// Test helpers that build XLSX packages part by part (for cells and hostile content that no
// writer produces) and convert files with LibreOffice. Test-only; each call uses its own folder.
#pragma once

#include <zip.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "error/result.h"
#include "testing/child_program.h"
#include "testing/temp_dir.h"

namespace talmo::import::testing {

using Part = std::pair<std::string, std::string>;  // name, content

inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A zip archive holding `parts`, each deflated.
inline std::vector<std::uint8_t> zip_parts(const std::vector<Part>& parts) {
  talmo::testing::TempDir dir;
  const auto path = dir.path() / "package.zip";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) std::abort();
  for (const auto& [name, content] : parts) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      std::abort();
    }
  }
  if (zip_close(archive) != 0) std::abort();
  return read_bytes(path);
}

inline const char* kSheetNamespaces =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// The parts of a workbook whose first sheet's <sheetData> holds `sheet_data`, with an optional
// shared-string table (the <si> entries).
inline std::vector<Part> workbook_parts(const std::string& sheet_data,
                                        std::optional<std::string> shared_strings = {}) {
  const std::string ns = kSheetNamespaces;
  std::vector<Part> parts = {
      {"[Content_Types].xml",
       R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
      {"_rels/.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
       R"(</Relationships>)"},
      {"xl/workbook.xml", "<?xml version=\"1.0\"?><workbook " + ns +
                              R"(><sheets><sheet name="Words" sheetId="1" r:id="rId1"/>)"
                              R"(</sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
       R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="/xl/sharedStrings.xml"/>)"
       R"(</Relationships>)"},
      {"xl/worksheets/sheet1.xml", "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>" +
                                       sheet_data + "</sheetData></worksheet>"},
  };
  if (shared_strings) {
    parts.push_back({"xl/sharedStrings.xml",
                     "<?xml version=\"1.0\"?><sst " + ns + ">" + *shared_strings + "</sst>"});
  }
  return parts;
}

inline std::vector<std::uint8_t> workbook_bytes(const std::string& sheet_data,
                                                std::optional<std::string> shared_strings = {}) {
  return zip_parts(workbook_parts(sheet_data, std::move(shared_strings)));
}

// The text a failed soffice run adds to a test's failure: how it ended and the end of what it
// printed.
inline std::string soffice_report(const talmo::testing::ChildOutcome& outcome) {
  constexpr std::size_t kShownBytes = 2000;
  const auto& printed = outcome.printed;
  return outcome.status + ", printed: " +
         (printed.size() > kShownBytes ? "..." + printed.substr(printed.size() - kShownBytes)
                                       : printed);
}

// Converts `input` (a file name with its extension, and its content) with LibreOffice into
// `format` ("xlsx", "csv") and returns the result's bytes, or an Io error saying how each try of
// soffice ended and what it printed. `filter` is an optional input filter ("CSV:44,34,76,1").
// Runs soffice with its own HOME and user profile inside a private folder, at most 120 s a try.
// A first start in a new profile can fail on a cold machine without writing anything, so that
// case is tried once more with another fresh profile. Tests that call this have "LibreOffice" in
// their name: CTest runs those one at a time, as two soffice starts can trip over each other.
inline Result<std::vector<std::uint8_t>> convert_with_soffice(const std::string& input_name,
                                                              const std::string& content,
                                                              const std::string& format,
                                                              const std::string& filter = "") {
  talmo::testing::TempDir dir;
  const auto input = dir.path() / input_name;
  std::ofstream(input, std::ios::binary) << content;
  const auto output = dir.path() / "out" / (input.stem().string() + "." + format);
  std::string report;
  for (const std::string profile : {"profile", "fresh-profile"}) {
    std::vector<std::string> arguments = {
        "soffice", "--headless", "--norestore",
        "-env:UserInstallation=file://" + (dir.path() / profile).string()};
    if (!filter.empty()) arguments.push_back("--infilter=" + filter);
    for (const auto& argument : {std::string("--convert-to"), format, std::string("--outdir"),
                                 (dir.path() / "out").string(), input.string()}) {
      arguments.push_back(argument);
    }
    const auto outcome = talmo::testing::run_child_program(
        std::move(arguments), {"HOME=" + dir.path().string()}, std::chrono::seconds(120));
    if (std::filesystem::exists(output)) {
      if (outcome.exited_zero) return read_bytes(output);
      return AppError::io("soffice wrote " + output.filename().string() + " but ended with " +
                          soffice_report(outcome));
    }
    report += (report.empty() ? "soffice --convert-to " + format + " " + input_name + ": "
                              : "; again with a fresh profile: ") +
              soffice_report(outcome);
  }
  return AppError::io(report);
}

}  // namespace talmo::import::testing
