// Whether two e-mail addresses name the same account: the service keys accounts by the address
// whatever its letter case, so every comparison of a signed-in account with a stored one goes
// through here. Pure, thread-safe.
#pragma once

#include <string_view>

namespace talmo::text {

// True when `a` and `b` are equal after Unicode case folding.
bool same_email(std::string_view a, std::string_view b);

}  // namespace talmo::text
