// asset_packer: packs the built web interface into the program.
//   asset_packer <dist folder> <output folder> [<folder> <URL prefix>]...
// Each further folder is packed under its URL prefix (the native pet layer's frames under
// "/pet-frames").
// Every file is Brotli-compressed (identical files share one body); each HTML page gets the
// content security policy as a meta tag, with "script-src" extended by the SHA-256 hashes of
// every script file and of the page's own inline scripts. Writes assets.bin (the bodies),
// assets_index.inc (path, offset, size rows) and assets_blob.S (which includes assets.bin).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app_context/csp.h"
#include "assets/brotli.h"
#include "page_scripts.h"

namespace fs = std::filesystem;
using talmo::asset_packer::inline_scripts;
using talmo::asset_packer::sha256_source;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool write_if_changed(const fs::path& path, const std::string& content) {
  if (fs::exists(path) && read_file(path) == content) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out);
}

std::string escape_attribute(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '"') {
      out += "&quot;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string with_policy(const std::string& html, const std::vector<std::string>& global_hashes) {
  std::vector<std::string> hashes = global_hashes;
  for (const std::string& script : inline_scripts(html)) hashes.push_back(sha256_source(script));
  const std::string policy =
      talmo::app_context::for_meta_element(talmo::app_context::with_script_hashes(
          talmo::app_context::content_security_policy(), hashes));
  const std::string meta =
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" + escape_attribute(policy) + "\">";
  const size_t head = html.find("<head>");
  if (head == std::string::npos) return meta + html;
  return html.substr(0, head + 6) + meta + html.substr(head + 6);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::cerr << "usage: asset_packer <dist folder> <output folder> [<folder> <URL prefix>]...\n";
    return 2;
  }
  const fs::path dist = argv[1];
  const fs::path out = argv[2];
  for (const char* page : {"index.html", "overlay.html"}) {
    if (!fs::is_regular_file(dist / page)) {
      std::cerr << "asset_packer: " << (dist / page) << " is missing; run npm run build\n";
      return 1;
    }
  }
  fs::create_directories(out);

  // (file, URL path) in URL order.
  std::vector<std::pair<fs::path, std::string>> files;
  const auto add_folder = [&files](const fs::path& folder, const std::string& prefix) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      files.emplace_back(entry.path(),
                         prefix + "/" + fs::relative(entry.path(), folder).generic_string());
    }
  };
  add_folder(dist, "");
  for (int extra = 3; extra + 1 < argc; extra += 2) {
    if (!fs::is_directory(argv[extra])) {
      std::cerr << "asset_packer: " << argv[extra] << " is not a folder\n";
      return 1;
    }
    add_folder(argv[extra], argv[extra + 1]);
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });

  std::vector<std::string> global_hashes;
  for (const auto& [file, url_path] : files) {
    if (file.extension() == ".js") global_hashes.push_back(sha256_source(read_file(file)));
  }

  std::string blob;
  std::map<std::string, std::pair<size_t, size_t>> body_slots;  // plain bytes -> (offset, size)
  std::ostringstream index;
  for (const auto& [file, url_path] : files) {
    std::string bytes = read_file(file);
    if (file.extension() == ".html") bytes = with_policy(bytes, global_hashes);
    auto slot = body_slots.find(bytes);
    if (slot == body_slots.end()) {
      const std::string compressed = talmo::assets::brotli_compress(bytes);
      slot = body_slots.emplace(bytes, std::pair{blob.size(), compressed.size()}).first;
      blob += compressed;
    }
    index << "{\"" << url_path << "\", " << slot->second.first << ", " << slot->second.second
          << "},\n";
  }

  const fs::path blob_path = out / "assets.bin";
  const std::string assembly =
      ".section .rodata\n.global talmo_assets_blob\n"
      ".balign 16\ntalmo_assets_blob:\n.incbin \"" +
      blob_path.string() + "\"\n.byte 0\n" + ".section .note.GNU-stack,\"\",@progbits\n";
  if (!write_if_changed(blob_path, blob) ||
      !write_if_changed(out / "assets_index.inc", index.str()) ||
      !write_if_changed(out / "assets_blob.S", assembly)) {
    std::cerr << "asset_packer: cannot write to " << out << "\n";
    return 1;
  }
  std::cout << "asset_packer: " << files.size() << " files, " << body_slots.size() << " bodies, "
            << blob.size() << " bytes compressed\n";
  return 0;
}
