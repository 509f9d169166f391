// Read access to the zip package of an XLSX workbook, part by part, with the expanded size of every
// part capped. One package is used by one thread at a time; it does not copy the input bytes,
// which must outlive it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "error/result.h"

struct zip;

namespace talmo::import {

// Receives the bytes of a part in order, chunk by chunk; an error stops the reading.
using PartSink = std::function<Status(std::string_view chunk)>;

class XlsxPackage {
 public:
  // Returns the package over `bytes`, or Xlsx when they are not a readable zip archive. Reads
  // only the archive's directory.
  static Result<XlsxPackage> open(std::span<const std::uint8_t> bytes,
                                  std::uint64_t max_part_bytes);

  // Whether the package holds a part of this name (compared without letter case, as OPC does).
  bool has_part(std::string_view name) const;

  // Streams the expanded part `name` to `sink`. Fails with Xlsx when the part is missing, damaged
  // or encrypted, or when its declared or actual expanded size passes the cap (checked while
  // expanding, so a false size in the zip headers does not help); passes on the sink's error.
  Status read_part(std::string_view name, const PartSink& sink) const;

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  XlsxPackage(std::unique_ptr<zip, Closer> archive, std::uint64_t max_part_bytes)
      : archive_(std::move(archive)), max_part_bytes_(max_part_bytes) {}

  std::unique_ptr<zip, Closer> archive_;
  std::uint64_t max_part_bytes_;
};

}  // namespace talmo::import
