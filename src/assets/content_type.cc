/*
 * Finds a MIME type in two steps: first by comparing bytes at fixed offsets with known signatures,
 * then by the text after the path's last dot. The first match in either table wins, and a path
 * that matches neither becomes HTML. The results are views of string literals, so they stay valid
 * after the arguments are gone.
 */
#include "assets/content_type.h"

#include <array>

namespace talmo::assets {
namespace {

struct Signature {
  std::string_view magic;
  size_t offset;
  std::string_view type;
};

constexpr std::array<Signature, 10> kSignatures = {{
    {"\x89PNG\r\n\x1a\n", 0, "image/png"},
    {"\xff\xd8\xff", 0, "image/jpeg"},
    {"GIF87a", 0, "image/gif"},
    {"GIF89a", 0, "image/gif"},
    {"WEBP", 8, "image/webp"},
    {"wOFF", 0, "application/font-woff"},
    {"wOF2", 0, "application/font-woff"},
    {"ID3", 0, "audio/mpeg"},
    {"OggS", 0, "audio/ogg"},
    {"WAVE", 8, "audio/wav"},
}};

std::string_view sniff(std::string_view bytes) {
  for (const Signature& signature : kSignatures) {
    // The size check comes first because substr throws when the offset lies past the end; "WEBP"
    // at offset 8 needs at least 12 bytes.
    if (bytes.size() >= signature.offset + signature.magic.size() &&
        bytes.substr(signature.offset, signature.magic.size()) == signature.magic) {
      return signature.type;
    }
  }
  return {};
}

std::string_view by_extension(std::string_view path) {
  const size_t dot = path.rfind('.');
  // "/a.b/c" yields "b/c" and "/settings" yields itself; neither is in the table, so both end as
  // HTML.
  const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
  struct Entry {
    std::string_view extension;
    std::string_view type;
  };
  static constexpr std::array<Entry, 18> kTypes = {{
      {"css", "text/css"},
      {"less", "text/css"},
      {"sass", "text/css"},
      {"styl", "text/css"},
      {"csv", "text/csv"},
      {"html", "text/html"},
      {"ico", "image/vnd.microsoft.icon"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"json", "application/json"},
      {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"},
      {"bin", "application/octet-stream"},
      {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"},
      {"txt", "text/plain"},
      {"mp3", "audio/mpeg"},
      {"wav", "audio/wav"},
  }};
  for (const Entry& entry : kTypes) {
    // The comparison is case-sensitive: "CSS" does not match "css".
    if (entry.extension == extension) return entry.type;
  }
  return "text/html";
}

}  // namespace

std::string_view content_type_for(std::string_view requested_path, std::string_view bytes) {
  const bool svg =
      requested_path.size() >= 4 && requested_path.substr(requested_path.size() - 4) == ".svg";
  if (!svg) {
    if (const std::string_view sniffed = sniff(bytes); !sniffed.empty()) return sniffed;
  }
  return by_extension(requested_path);
}

}  // namespace talmo::assets
