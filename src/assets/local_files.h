// Which local files the pages may load through the asset protocol: only files inside the
// pronunciation-audio cache, judged after the path is made canonical (symbolic links and ".."
// resolved), so no request can escape it. Pure apart from reading the file system.
#pragma once

#include <filesystem>
#include <string_view>

namespace talmo::assets {

enum class LocalFileVerdict { kServe, kForbidden, kNotFound };

struct LocalFile {
  LocalFileVerdict verdict;
  std::filesystem::path path;  // the canonical file, when served
};

// `url_path` is the percent-encoded absolute path of the request; `scope_root` the folder whose
// files may be served (the "audio" folder of the application-data folder).
LocalFile resolve_local_file(const std::filesystem::path& scope_root, std::string_view url_path);

}  // namespace talmo::assets
