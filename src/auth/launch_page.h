// LaunchPage: the way the Google authorization address reaches the browser without passing
// through a command line, where every local user could read its state, port and PKCE challenge.
// The address is written into a small page that sends the browser on to it, in a folder and a
// file only this user may read; only the page's path is handed over. The page is removed when
// the sign-in flow ends. Move-only; one flow owns it.
#pragma once

#include <filesystem>
#include <string>

#include "error/result.h"

namespace talmo::auth {

class LaunchPage {
 public:
  // Writes the page for `url` into `folder` (created 0700 when missing; a folder that is not
  // this user's own, or a symbolic link, is refused). Errors: Auth "oauth_browser_failed".
  static Result<LaunchPage> write(const std::filesystem::path& folder, const std::string& url);
  ~LaunchPage();
  LaunchPage(LaunchPage&& other) noexcept;
  LaunchPage& operator=(LaunchPage&&) = delete;
  LaunchPage(const LaunchPage&) = delete;
  LaunchPage& operator=(const LaunchPage&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit LaunchPage(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

// The address a launch page's text sends the browser to, or "" when it holds none.
std::string launch_page_target(const std::string& page);

}  // namespace talmo::auth
