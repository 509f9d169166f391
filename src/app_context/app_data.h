// Where the program keeps its data: the application-data folder named by the identifier.
// Pure.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace talmo::app_context {

// $XDG_DATA_HOME/<identifier>, or ~/.local/share/<identifier> when XDG_DATA_HOME is unset or not
// absolute; nothing when neither variable gives an absolute folder.
std::optional<std::filesystem::path> app_data_folder(const char* xdg_data_home, const char* home,
                                                     std::string_view identifier);

}  // namespace talmo::app_context
