#include "import/xlsx_package.h"

#include <fmt/format.h>
#include <zip.h>

#include <array>
#include <string>

namespace talmo::import {
namespace {

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

struct ZipError {
  ZipError() { zip_error_init(&error); }
  ~ZipError() { zip_error_fini(&error); }
  ZipError(const ZipError&) = delete;
  ZipError& operator=(const ZipError&) = delete;
  std::string text() { return zip_error_strerror(&error); }
  zip_error_t error;
};

std::int64_t locate(zip_t* archive, std::string_view name) {
  return zip_name_locate(archive, std::string(name).c_str(), ZIP_FL_NOCASE);
}

}  // namespace

void XlsxPackage::Closer::operator()(zip* archive) const { zip_discard(archive); }

Result<XlsxPackage> XlsxPackage::open(std::span<const std::uint8_t> bytes,
                                      std::uint64_t max_part_bytes) {
  ZipError error;
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error.error);
  if (source == nullptr) return AppError::xlsx("cannot read the file: " + error.text());
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error.error);
  if (archive == nullptr) {
    zip_source_free(source);  // the archive owns the source only once it is open
    return AppError::xlsx("not an XLSX (zip) file: " + error.text());
  }
  return XlsxPackage(std::unique_ptr<zip, Closer>(archive), max_part_bytes);
}

bool XlsxPackage::has_part(std::string_view name) const {
  return locate(archive_.get(), name) >= 0;
}

Status XlsxPackage::read_part(std::string_view name, const PartSink& sink) const {
  const std::int64_t index = locate(archive_.get(), name);
  if (index < 0) return AppError::xlsx(fmt::format("missing part {}", name));
  const auto too_large = [&] {
    return AppError::xlsx(fmt::format("part {} expands beyond {} bytes", name, max_part_bytes_));
  };

  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), index, 0, &stat) != 0) {
    return AppError::xlsx(fmt::format("damaged part {}", name));
  }
  if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > max_part_bytes_) return too_large();

  const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_.get(), index, 0));
  if (!file) {
    return AppError::xlsx(
        fmt::format("cannot open part {}: {}", name, zip_strerror(archive_.get())));
  }
  std::array<char, 64 * 1024> buffer;
  std::uint64_t total = 0;
  while (true) {
    const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
    if (n < 0) {
      return AppError::xlsx(
          fmt::format("damaged part {}: {}", name, zip_file_strerror(file.get())));
    }
    if (n == 0) return {};
    total += static_cast<std::uint64_t>(n);
    if (total > max_part_bytes_) return too_large();
    if (Status status = sink(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        !status) {
      return status;
    }
  }
}

}  // namespace talmo::import
