/*
 * Finds, reads, writes and removes the file that makes a desktop session start the program at
 * login. The path is worked out once and handed to AutostartEntry, which keeps no on/off state:
 * each call goes to the file, so changes made by desktop settings are seen. The text of the entry
 * comes from desktop_entry, and failures of either the filesystem or the files layer are turned
 * into Autostart errors.
 */
#include "autostart/autostart.h"

#include <system_error>

#include "autostart/desktop_entry.h"
#include "files/read_file.h"
#include "files/replace_file.h"

namespace talmo::autostart {
namespace {

namespace fs = std::filesystem;

AppError autostart_error(const std::error_code& error) {
  return AppError::autostart(error.message());
}

// The files layer reports Io; the commands speak of Autostart with the same system text.
AppError autostart_error(const AppError& io) {
  return AppError::autostart(std::string(io.cause()));
}

// An unset, empty or relative variable counts as not given, so the caller moves on to its next
// choice.
bool absolute(const char* folder) { return folder != nullptr && fs::path(folder).is_absolute(); }

}  // namespace

Result<fs::path> autostart_entry_path(const char* xdg_config_home, const char* home,
                                      std::string_view identifier) {
  const std::string file_name = std::string(identifier) + ".desktop";
  if (absolute(xdg_config_home)) return fs::path(xdg_config_home) / "autostart" / file_name;
  if (absolute(home)) return fs::path(home) / ".config" / "autostart" / file_name;
  return AppError::autostart("no configuration folder: neither XDG_CONFIG_HOME nor HOME is set");
}

AutostartEntry::AutostartEntry(fs::path entry_path, std::string product_name, fs::path executable)
    : entry_path_(std::move(entry_path)),
      product_name_(std::move(product_name)),
      executable_(std::move(executable)) {}

Result<bool> AutostartEntry::is_enabled() const {
  const Result<std::optional<std::string>> content = files::read_file_if_exists(entry_path_);
  if (!content.ok()) return autostart_error(content.error());
  // A missing file is an answer, not an error, and the text is examined only when there is one.
  return content->has_value() && desktop_entry_enabled(**content);
}

Status AutostartEntry::enable() const {
  std::error_code error;
  // A folder that already exists is no error here, so enabling twice works.
  fs::create_directories(entry_path_.parent_path(), error);
  if (error) return autostart_error(error);
  const Status written =
      files::replace_file(entry_path_, autostart_desktop_entry(product_name_, executable_));
  if (!written.ok()) return autostart_error(written.error());
  return {};
}

Status AutostartEntry::disable() const {
  std::error_code error;
  // Removing a missing file returns false and leaves the error clear. That case is given an error
  // of its own, so that disabling reports that there was no entry.
  if (!fs::remove(entry_path_, error) && !error) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
  }
  if (error) return autostart_error(error);
  return {};
}

}  // namespace talmo::autostart
