// The release feed the update endpoints serve: its version, notes and the package location, per
// target under "platforms" or directly as "url" and "signature". Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "error/result.h"

namespace talmo::update {

struct Release {
  std::string version;
  std::optional<std::string> notes;
  std::string url;
  std::string signature;  // the package's minisign signature
};

// The feed's target name of this build ("linux-x86_64").
std::string_view current_target();

// The release for `target`. Errors: UpdateError when the text is no valid feed, has no package for
// the target, or names a package address that is neither https nor http on a loopback host.
Result<Release> parse_feed(std::string_view text, std::string_view target);

// Whether `candidate` is a later version than `running` ("0.10.0" > "0.9.1", a release later than
// its pre-release); false when either is no version.
bool is_newer_version(std::string_view candidate, std::string_view running);

// Package addresses must be https, or http on a loopback host for local tests.
bool is_allowed_package_url(std::string_view url);

}  // namespace talmo::update
