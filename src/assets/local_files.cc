/*
 * Turns a URL path from a page into an open descriptor of a regular file below a scope folder, or
 * into a refusal. The path is decoded and normalised, compared with the root part by part, and
 * then opened one component at a time from the root's descriptor, without following links below
 * it. The answer carries the open descriptor itself, so the file that was checked is the one
 * handed on.
 */
#include "assets/local_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "assets/percent.h"
#include "frontend_log/frontend_log.h"
#include "frontend_log/page_line_gate.h"

namespace talmo::assets {
namespace {

namespace fs = std::filesystem;

LocalFile forbidden(std::string_view decoded) {
  // A page chooses the path and how often it asks.
  frontend_log::page_line_gate().write(
      "talmo_lib::assets", spdlog::level::err,
      "asset protocol not configured to allow the path: " + frontend_log::safe_page_text(decoded));
  return {LocalFileVerdict::kForbidden, {}, {}};
}

LocalFile not_found() { return {LocalFileVerdict::kNotFound, {}, {}}; }

// The components of `path` below `root`, or nothing when it does not lie strictly below.
std::optional<std::vector<std::string>> components_below(const fs::path& root,
                                                         const fs::path& path) {
  // A trailing separator on the root shows as an empty last part, which ends the comparison. Whole
  // parts are compared: root "/a/b" accepts "/a/b/c.txt" as {"c.txt"} but not "/a/bc".
  auto root_part = root.begin();
  auto part = path.begin();
  for (; root_part != root.end() && !root_part->empty(); ++root_part, ++part) {
    if (part == path.end() || *root_part != *part) return std::nullopt;
  }
  std::vector<std::string> below;
  for (; part != path.end(); ++part) {
    if (part->empty()) continue;  // a trailing separator
    if (*part == "..") return std::nullopt;
    below.push_back(part->string());
  }
  if (below.empty()) return std::nullopt;  // the root itself is no file of it
  return below;
}

bool is_link(int folder, const std::string& name) {
  struct stat info {};
  return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

OpenFile::OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    // The file held so far is closed first; the walk in resolve_local_file relies on this to drop
    // each parent folder.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The caller must close the descriptor from here on.
int OpenFile::release() { return std::exchange(fd_, -1); }

LocalFile resolve_local_file(const fs::path& scope_root, std::string_view url_path) {
  const std::string decoded = percent_decode(url_path);
  const fs::path requested = fs::path(decoded).lexically_normal();
  // A NUL would cut the name short when it reaches openat as a C string.
  if (!scope_root.is_absolute() || !requested.is_absolute() ||
      decoded.find('\0') != std::string::npos) {
    return forbidden(decoded);
  }
  // The page may name the root as configured or as the file system resolves it.
  const fs::path root = scope_root.lexically_normal();
  std::error_code error;
  const fs::path canonical_root = fs::canonical(root, error);
  auto below = components_below(root, requested);
  // If the root could not be resolved, only its configured name counts.
  if (!below && !error) below = components_below(canonical_root, requested);
  if (!below) return forbidden(decoded);

  OpenFile folder(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return not_found();
  for (std::size_t i = 0; i < below->size(); ++i) {
    const std::string& name = (*below)[i];
    const bool last = i + 1 == below->size();
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the regular file check
    // after the loop then turns it away.
    const int flags = last ? O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC
                           : O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    OpenFile next(::openat(folder.get(), name.c_str(), flags));
    if (!next.valid()) {
      // A link shows as ELOOP for the last name and can show as ENOTDIR for a folder. A plain file
      // in the middle also gives ENOTDIR, so is_link tells the two apart.
      if ((errno == ELOOP || errno == ENOTDIR) && is_link(folder.get(), name)) {
        return forbidden(decoded);
      }
      return not_found();
    }
    folder = std::move(next);
  }
  struct stat info {};
  if (::fstat(folder.get(), &info) != 0 || !S_ISREG(info.st_mode)) return not_found();
  return {LocalFileVerdict::kServe, std::move(folder), below->back()};
}

}  // namespace talmo::assets
