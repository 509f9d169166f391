#include "audio/manifest.h"

#include "http/strict_json.h"

namespace talmo::audio {
namespace {

Result<Manifest> manifest_from(const Json& version, const Json& slugs) {
  if (!version.is_string()) return AppError::invalid_input("manifest version is not text");
  if (!slugs.is_array()) return AppError::invalid_input("manifest slugs are not a list");
  Manifest manifest{version.get<std::string>(), {}};
  if (!is_safe_segment(manifest.version)) {
    return AppError::invalid_input("manifest version is not a safe folder name");
  }
  manifest.slugs.reserve(slugs.size());
  for (const Json& slug : slugs) {
    if (!slug.is_string()) return AppError::invalid_input("manifest slug is not text");
    std::string text = slug.get<std::string>();
    if (!is_safe_segment(text)) {
      return AppError::invalid_input("manifest slug is not a safe file name");
    }
    manifest.slugs.insert(std::move(text));
  }
  return manifest;
}

}  // namespace

bool is_safe_segment(std::string_view text) {
  if (text.empty() || text.size() > kMaxSegmentLength || text == "." || text == "..") return false;
  for (const char c : text) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

Result<Manifest> parse_manifest(std::string_view text) {
  if (text.size() > kMaxManifestBytes) return AppError::invalid_input("manifest is too large");
  const std::optional<Json> document = http::parse_strict_json(text);
  if (!document) return AppError::invalid_input("manifest is not JSON");
  if (document->is_object()) {
    if (!document->contains("version") || !document->contains("slugs")) {
      return AppError::invalid_input("manifest lacks version or slugs");
    }
    return manifest_from(document->at("version"), document->at("slugs"));
  }
  if (document->is_array() && document->size() == 2) {
    return manifest_from(document->at(0), document->at(1));
  }
  return AppError::invalid_input("manifest is neither an object nor a pair");
}

}  // namespace talmo::audio
