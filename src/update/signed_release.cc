/*
 * Compares the signed comment with what the feed promised and the platform expected.
 * check_signed_release looks up each field in turn and stops at the first that is absent or
 * different, so file is reported before version and version before platform.
 */
#include "update/signed_release.h"

#include <optional>
#include <string>

namespace talmo::update {
namespace {

// The value of the field `name` in the comment, or nothing when it has none.
std::optional<std::string_view> field(std::string_view comment, std::string_view name) {
  while (!comment.empty()) {
    const std::size_t end = comment.find_first_of("\t ");
    const std::string_view item = comment.substr(0, end);
    // The colon must follow the name directly, so "filename:x" does not answer for "file". The
    // first match wins.
    if (item.size() > name.size() && item.starts_with(name) && item[name.size()] == ':') {
      return item.substr(name.size() + 1);
    }
    if (end == std::string_view::npos) break;
    comment.remove_prefix(end + 1);
  }
  return std::nullopt;
}

// The last path segment of `url`, without query or fragment.
std::string_view file_name(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  return url.substr(url.rfind('/') + 1);
}

}  // namespace

Status check_signed_release(std::string_view trusted_comment, const Release& release,
                            std::string_view target) {
  const struct {
    std::string_view name;
    std::string_view expected;
  } checks[] = {
      {"file", file_name(release.url)},
      {"version", release.version},
      {"platform", target},
  };
  for (const auto& check : checks) {
    const std::optional<std::string_view> signed_value = field(trusted_comment, check.name);
    // A missing field is nullopt, which equals no string, so it fails even against an empty
    // expected value.
    if (signed_value != check.expected) {
      return AppError::update_error("the package signature is not for this " +
                                    std::string(check.name) + " (" + std::string(check.expected) +
                                    ")");
    }
  }
  return {};
}

}  // namespace talmo::update
