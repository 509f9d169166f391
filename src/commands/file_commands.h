// save_text_file and save_binary_file: the user picks a location with the save dialog and the
// bytes are written there. The dialog holds no worker: the command replies once it closes and the
// file is written on the runtime.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/dispatcher.h"

namespace talmo::commands {

// The save dialog's filter for `suggested_name`: {"PNG", "png"} for "talmo-share.png"; empty
// strings when the last path component has no extension (a leading dot does not count).
std::pair<std::string, std::string> save_filter_for(std::string_view suggested_name);

// Writes `bytes` to the chosen `location`: the saved path, or nothing when the user cancelled
// (nothing written). Io when the file cannot be written; the file is created or truncated.
Result<std::optional<std::string>> write_chosen_file(
    const std::optional<std::filesystem::path>& location, std::string_view bytes);

// The refusal of a save while the calling window already shows a save dialog.
inline constexpr std::string_view kSaveDialogAlreadyOpen =
    "a save dialog is already open in this window";

// Opens the save dialog for `suggested_name` and answers the call later through the context's
// responder with write_chosen_file's outcome; returns Reply::later(). While the calling window
// already shows a save dialog, answers a window error at once instead.
Reply save_file(CommandContext& context, const std::string& suggested_name, std::string bytes);

std::vector<Command> file_commands();

}  // namespace talmo::commands
