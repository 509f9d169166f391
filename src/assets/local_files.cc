#include "assets/local_files.h"

#include <system_error>

#include "assets/percent.h"
#include "logging/logging.h"

namespace talmo::assets {
namespace {

bool is_within(const std::filesystem::path& root, const std::filesystem::path& candidate) {
  auto root_part = root.begin();
  auto candidate_part = candidate.begin();
  for (; root_part != root.end(); ++root_part, ++candidate_part) {
    if (candidate_part == candidate.end() || *root_part != *candidate_part) return false;
  }
  return candidate_part != candidate.end();  // the root itself is no file of it
}

}  // namespace

LocalFile resolve_local_file(const std::filesystem::path& scope_root, std::string_view url_path) {
  const std::string decoded = percent_decode(url_path);
  const std::filesystem::path requested(decoded);
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(scope_root, error);
  const std::filesystem::path resolved =
      error ? std::filesystem::path() : std::filesystem::weakly_canonical(requested, error);
  if (error || !requested.is_absolute() || decoded.find('\0') != std::string::npos ||
      !is_within(root, resolved)) {
    logging::logger("talmo_lib::assets")
        ->error("asset protocol not configured to allow the path: {}", decoded);
    return {LocalFileVerdict::kForbidden, {}};
  }
  if (!std::filesystem::is_regular_file(resolved, error)) {
    return {LocalFileVerdict::kNotFound, {}};
  }
  return {LocalFileVerdict::kServe, resolved};
}

}  // namespace talmo::assets
