// What a package's signature vouches for: its trusted comment names the file, the version and the
// platform as tab- or space-separated "name:value" fields (minisign's own form, as in
// "timestamp:1767225600\tfile:talmo-0.3.0-linux-x86_64\tversion:0.3.0\tplatform:linux-x86_64").
// A genuinely signed package is installed only when these match the feed's release and the
// running program's platform, so an older or foreign signed package cannot stand in for it. Pure.
#pragma once

#include <string_view>

#include "error/result.h"
#include "update/feed.h"

namespace talmo::update {

// Success when `trusted_comment` names the file of `release.url`, `release.version` and `target`.
// Errors: UpdateError naming the field that is missing or differs.
Status check_signed_release(std::string_view trusted_comment, const Release& release,
                            std::string_view target);

}  // namespace talmo::update
