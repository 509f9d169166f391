#include "import/xlsx_writer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

namespace talmo::import {
namespace {

// A folder only this process can read, removed with its contents on destruction.
class PrivateTempFolder {
 public:
  static Result<PrivateTempFolder> create() {
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path(error);
    if (error) return AppError::io(error.message());
    std::string pattern = (base / "talmo-xlsx-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      return AppError::io(std::error_code(errno, std::generic_category()).message());
    }
    return PrivateTempFolder(pattern);
  }
  PrivateTempFolder(PrivateTempFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
  }
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(PrivateTempFolder&&) = delete;
  ~PrivateTempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  explicit PrivateTempFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

// Frees a workbook that was never closed (closing frees it too).
struct WorkbookFree {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return AppError::io("cannot read the built workbook");
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  if (in.bad()) return AppError::io("cannot read the built workbook");
  return bytes;
}

}  // namespace

Status xlsx_status(lxw_error error) {
  if (error == LXW_NO_ERROR) return {};
  return AppError::xlsx(lxw_strerror(error));
}

Result<std::vector<std::uint8_t>> build_xlsx_bytes(const WorkbookFiller& fill) {
  auto folder = PrivateTempFolder::create();
  if (!folder) return std::move(folder).error();
  const std::filesystem::path file = folder->path() / "workbook.xlsx";

  std::unique_ptr<lxw_workbook, WorkbookFree> workbook(workbook_new(file.c_str()));
  if (!workbook) return AppError::xlsx("cannot create a workbook");
  if (Status filled = fill(workbook.get()); !filled) return filled.error();
  if (Status closed = xlsx_status(workbook_close(workbook.release())); !closed) {
    return closed.error();
  }
  return read_file(file);
}

}  // namespace talmo::import
