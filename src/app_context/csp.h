// The content security policy of both web views, built from the build settings. Pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talmo::app_context {

// The stored policy: ten directives joined by "; ", each name and source joined by blanks.
std::string content_security_policy();

// `policy` with `script_hashes` appended to the sources of "script-src" (after its own
// sources); every other directive unchanged.
std::string with_script_hashes(std::string_view policy,
                               const std::vector<std::string>& script_hashes);

// `policy` without the directives a policy delivered by a <meta> element cannot apply
// ("frame-ancestors", "report-uri", "sandbox"; the browser ignores them there with a warning).
std::string for_meta_element(std::string_view policy);

}  // namespace talmo::app_context
