/*
 * Turns script text into hash sources for a content security policy, and finds a page's inline
 * scripts by plain text search.
 */
#include "page_scripts.h"

#include <openssl/evp.h>

namespace talmo::asset_packer {

std::string sha256_source(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  // A 32-byte digest gives 4 * 11 + 1 = 45: 44 base64 characters plus the NUL that EVP_EncodeBlock
  // appends, which the resize drops.
  std::string encoded(4 * ((length + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), digest,
                                      static_cast<int>(length));
  encoded.resize(static_cast<size_t>(written));
  return "'sha256-" + encoded + "'";
}

std::vector<std::string> inline_scripts(const std::string& html) {
  std::vector<std::string> scripts;
  size_t position = 0;
  while ((position = html.find("<script", position)) != std::string::npos) {
    const size_t tag_end = html.find('>', position);
    const size_t close = html.find("</script>", tag_end);
    if (tag_end == std::string::npos || close == std::string::npos) break;
    const std::string tag = html.substr(position, tag_end - position);
    if (tag.find(" src=") == std::string::npos) {
      // Kept byte for byte, whitespace included, since the hash must match the exact text.
      scripts.push_back(html.substr(tag_end + 1, close - tag_end - 1));
    }
    // Resuming at the closing tag skips any "<script" inside the script's own text.
    position = close;
  }
  return scripts;
}

}  // namespace talmo::asset_packer
