// Installers of a verified update package. The program's installer replaces the program file
// with the package in one rename (AppImage-style), so a crash leaves either the old or the new
// program, never a mix.
#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "error/result.h"

namespace talmo::update {

class Installer {
 public:
  virtual ~Installer() = default;
  // Installs exactly `package`. Errors: UpdateError.
  virtual Status install(std::span<const unsigned char> package) = 0;
};

class ProgramFileInstaller final : public Installer {
 public:
  explicit ProgramFileInstaller(std::filesystem::path program) : program_(std::move(program)) {}

  // Writes the package to a new executable file beside the program, flushes it, and renames it
  // over the program. On failure the program file is unchanged.
  Status install(std::span<const unsigned char> package) override;

 private:
  std::filesystem::path program_;
};

// The file the running program was started from: $APPIMAGE when run as an AppImage, else the
// executable's path. Nothing when it cannot be read.
std::optional<std::filesystem::path> running_program_file();

}  // namespace talmo::update
