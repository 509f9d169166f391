// The web engine switches the program runs with, added to the ones the user sets in
// QTWEBENGINE_CHROMIUM_FLAGS (the engine ignores command-line switches once that variable is set).
#pragma once

#include <string>
#include <string_view>

namespace talmo::shell {

// Returns `user_flags` followed by each of the program's switches whose name the user did not
// already give: the user's choice wins. Pure.
std::string with_engine_flags(std::string_view user_flags);

// Sets QTWEBENGINE_CHROMIUM_FLAGS to with_engine_flags(its current value). Call before the
// application object exists; running it again changes nothing.
void apply_engine_flags();

}  // namespace talmo::shell
