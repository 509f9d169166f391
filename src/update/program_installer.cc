/*
 * Puts a package in place of the program file through files::replace_file, and finds which file
 * that is for the running process.
 */
#include "update/program_installer.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "files/replace_file.h"

namespace talmo::update {

Status ProgramFileInstaller::install(std::span<const unsigned char> package) {
  const std::string_view bytes(reinterpret_cast<const char*>(package.data()), package.size());
  if (Status replaced = files::replace_file(program_, bytes, 0755); !replaced) {
    return AppError::update_error("cannot install the update: " + replaced.error().message());
  }
  return {};
}

std::optional<std::filesystem::path> running_program_file() {
  // Inside an AppImage /proc/self/exe points into the temporary mount, so the variable comes
  // first. An unset or relative value falls through to the link.
  if (const char* appimage = std::getenv("APPIMAGE");
      appimage != nullptr && std::filesystem::path(appimage).is_absolute()) {
    return std::filesystem::path(appimage);
  }
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return program;
}

}  // namespace talmo::update
