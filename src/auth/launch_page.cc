#include "auth/launch_page.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "auth/oauth.h"
#include "files/file_descriptor.h"

namespace talmo::auth {
namespace {

constexpr std::string_view kTargetStart = "<a id=\"go\" href=\"";
constexpr std::pair<std::string_view, char> kEntities[] = {
    {"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}};

std::string escape_attribute(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string unescape_attribute(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    bool replaced = false;
    for (const auto& [entity, c] : kEntities) {
      if (text.starts_with(entity)) {
        out += c;
        text.remove_prefix(entity.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}

// True when `folder` exists as this user's own directory that no one else may enter.
bool private_folder(const std::filesystem::path& folder) {
  ::mkdir(folder.c_str(), 0700);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
    return false;
  }
  return (info.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

}  // namespace

Result<LaunchPage> LaunchPage::write(const std::filesystem::path& folder, const std::string& url) {
  if (!private_folder(folder)) return AppError::auth("oauth_browser_failed");
  const std::filesystem::path path = folder / (random_hex_token() + ".html");
  files::FileDescriptor file(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.valid()) return AppError::auth("oauth_browser_failed");
  LaunchPage page(path);
  const std::string target = escape_attribute(url);
  const std::string text =
      "<!doctype html><html><head><meta charset=\"utf-8\">"
      "<meta name=\"referrer\" content=\"no-referrer\">"
      "<meta http-equiv=\"refresh\" content=\"0;url=" +
      target + "\"><title>Talmo</title></head><body>" + std::string(kTargetStart) + target +
      "\">Google</a></body></html>\n";
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t written = ::write(file.get(), rest.data(), rest.size());
    if (written <= 0) return AppError::auth("oauth_browser_failed");
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  if (file.close() != 0) return AppError::auth("oauth_browser_failed");
  return page;
}

LaunchPage::LaunchPage(LaunchPage&& other) noexcept : path_(std::move(other.path_)) {
  other.path_.clear();
}

LaunchPage::~LaunchPage() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::string launch_page_target(const std::string& page) {
  const std::size_t start = page.find(kTargetStart);
  if (start == std::string::npos) return {};
  const std::size_t from = start + kTargetStart.size();
  const std::size_t end = page.find('"', from);
  if (end == std::string::npos) return {};
  return unescape_attribute(std::string_view(page).substr(from, end - from));
}

}  // namespace talmo::auth
