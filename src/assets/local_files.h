// Which local files the pages may load through the asset protocol: only regular files inside the
// pronunciation-audio cache. The file is opened first, one path component at a time without
// following any link, and then judged by what was opened, so swapping a folder for a link while a
// request runs cannot serve a file outside the cache. Reads the file system; thread-safe.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talmo::assets {

enum class LocalFileVerdict { kServe, kForbidden, kNotFound };

// An open file descriptor, closed on destruction unless released.
class OpenFile {
 public:
  OpenFile() = default;
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  ~OpenFile();

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Hands the descriptor to a new owner.
  int release();

 private:
  int fd_ = -1;
};

struct LocalFile {
  LocalFileVerdict verdict;
  OpenFile file;     // open for reading, when served
  std::string name;  // the request's last path component, when served (for the content type)
};

// `url_path` is the percent-encoded absolute path of the request; `scope_root` the absolute
// folder whose files may be served (the "audio" folder of the application-data folder). A path
// outside the scope, through a link, or with an empty or relative root is forbidden (and logged,
// escaped); a missing file or one that is not a regular file is not found.
LocalFile resolve_local_file(const std::filesystem::path& scope_root, std::string_view url_path);

}  // namespace talmo::assets
