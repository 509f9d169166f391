// download_package: fetches an update package into the program's own private file (never a path
// taken from the feed), with a size cap, reporting every received chunk, and hands back the bytes
// read through the same open file. Blocking; thread-safe.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "error/result.h"

namespace talmo::update {

struct DownloadLimits {
  std::uint64_t max_bytes = 256ull << 20;
  std::chrono::milliseconds connect_timeout{10000};
  // A transfer slower than one byte per second for this long fails.
  std::chrono::seconds stall_timeout{30};
  std::chrono::seconds total_timeout{1800};
};

// Called once per received chunk with its length and the Content-Length value, if any.
using ChunkCallback =
    std::function<void(std::uint64_t chunk, std::optional<std::uint64_t> content_length)>;

// Errors (UpdateError): an address that is neither https nor loopback http; "Download request
// failed with status: N" for a status outside 200-299; a package over `limits.max_bytes`; a
// transport or file failure; "the download was stopped" within about a second of `stopping`
// becoming true (the program is quitting). The private file is created user-only in a user-only
// folder.
Result<std::vector<unsigned char>> download_package(const std::string& url,
                                                    const std::filesystem::path& private_file,
                                                    const DownloadLimits& limits,
                                                    const ChunkCallback& on_chunk,
                                                    const std::atomic<bool>& stopping);

}  // namespace talmo::update
