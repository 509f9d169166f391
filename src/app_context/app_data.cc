/*
 * Chooses the data folder from values the caller passes in; it neither reads the environment nor
 * creates the folder.
 */
#include "app_context/app_data.h"

namespace talmo::app_context {

std::optional<std::filesystem::path> app_data_folder(const char* xdg_data_home, const char* home,
                                                     std::string_view identifier) {
  // Null is tested first because a path cannot be built from it. An empty string is not absolute,
  // so it counts as unset.
  if (xdg_data_home != nullptr && std::filesystem::path(xdg_data_home).is_absolute()) {
    return std::filesystem::path(xdg_data_home) / std::string(identifier);
  }
  if (home != nullptr && std::filesystem::path(home).is_absolute()) {
    return std::filesystem::path(home) / ".local" / "share" / std::string(identifier);
  }
  return std::nullopt;
}

}  // namespace talmo::app_context
