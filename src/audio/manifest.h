// The media store's manifest: the current recording set's version and the slugs it holds. Both
// name folders and files of the local cache, so each must be one safe path segment, or the whole
// manifest is refused. Pure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "error/result.h"

namespace talmo::audio {

// Bounds on what the media store may send.
inline constexpr std::size_t kMaxManifestBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxRecordingBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxSegmentLength = 128;

struct Manifest {
  std::string version;
  std::unordered_set<std::string> slugs;  // compared exactly, case included
};

// 1 to kMaxSegmentLength characters of [A-Za-z0-9._-], neither "." nor "..".
bool is_safe_segment(std::string_view text);

// Reads {"version": text, "slugs": [text...]} (other members ignored) or [version, slugs].
// Errors: InvalidInput naming what is wrong.
Result<Manifest> parse_manifest(std::string_view text);

}  // namespace talmo::audio
