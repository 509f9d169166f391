/*
 * Saves text or bytes to a place the user picks. A handler reads the suggested name and the
 * content, and save_file derives the dialog filter, opens the dialog and returns without waiting.
 * When the dialog closes, its callback queues the write on the runtime, and that task sends the
 * real reply.
 */
#include "commands/file_commands.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>

namespace talmo::commands {

// Only the filter's name is upper-cased; the extension keeps its spelling, so "Notes.TxT" gives
// {"TXT", "TxT"}.
std::pair<std::string, std::string> save_filter_for(std::string_view suggested_name) {
  // Cutting at the last separator first keeps a dot in a folder name out of the search:
  // "dir.d/file" leaves "file", which has no extension.
  const size_t slash = suggested_name.find_last_of("/\\");
  const std::string_view last =
      slash == std::string_view::npos ? suggested_name : suggested_name.substr(slash + 1);
  const size_t dot = last.rfind('.');
  // The three tests catch "README", ".hidden" and "trailing.", where the dot at index 8 is the
  // last of 9 characters.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == last.size()) return {};
  std::string extension(last.substr(dot + 1));
  std::string name = extension;
  // toupper is undefined for negative values other than EOF, so each character goes through
  // unsigned char.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return {name, extension};
}

Result<std::optional<std::string>> write_chosen_file(
    const std::optional<std::filesystem::path>& location, std::string_view bytes) {
  if (!location) return std::optional<std::string>();
  // Binary mode keeps line endings and other bytes from being translated.
  std::ofstream out(*location, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so a write error may appear only here; the stream is therefore
  // tested after this step.
  if (out) out.close();
  if (!out) {
    return AppError::io(std::error_code(errno, std::generic_category()));
  }
  return std::optional<std::string>(location->string());
}

Reply save_file(CommandContext& context, const std::string& suggested_name, std::string bytes) {
  const auto [filter_name, filter_extension] = save_filter_for(suggested_name);
  // The callback may run after the context is gone, so it copies the responder and takes over the
  // bytes. The runtime is held by reference and must outlive the dialog. Being mutable lets it
  // move its captures out, so it is good for one run.
  const bool opened = context.app.pick_save_location(
      context.window, suggested_name, filter_name, filter_extension,
      [&runtime = context.runtime, respond = context.respond,
       bytes = std::move(bytes)](std::optional<std::filesystem::path> location) mutable {
        runtime.spawn([respond = std::move(respond), bytes = std::move(bytes),
                       location = std::move(location)] {
          respond(reply_with(write_chosen_file(location, bytes)));
        });
      });
  if (!opened) return Reply::error(AppError::window(std::string(kSaveDialogAlreadyOpen)));
  return Reply::later();
}

std::vector<Command> file_commands() {
  return {
      {"save_text_file",
       [](CommandContext& c) {
         const auto suggested_name = c.args.text("suggestedName");
         const auto contents = c.args.text("contents");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return save_file(c, suggested_name, contents);
       }},
      {"save_binary_file",
       [](CommandContext& c) {
         const auto suggested_name = c.args.text("suggestedName");
         const auto bytes = c.args.bytes("bytes");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // Building from iterators keeps zero bytes, which a C string would end at.
         return save_file(c, suggested_name, std::string(bytes.begin(), bytes.end()));
       }},
  };
}

}  // namespace talmo::commands
