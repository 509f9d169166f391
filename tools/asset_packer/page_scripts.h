// The scripts of a web page as the content security policy sees them.
#pragma once

#include <string>
#include <vector>

namespace talmo::asset_packer {

// The policy source that allows a script with exactly this text: "'sha256-<base64>'".
std::string sha256_source(const std::string& text);

// The texts of the page's inline <script> elements (those without a src attribute).
std::vector<std::string> inline_scripts(const std::string& html);

}  // namespace talmo::asset_packer
