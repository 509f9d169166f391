// The XDG autostart entry's text: writing it for the program and telling from an existing one
// whether the session will start it. Pure.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talmo::autostart {

// `argument` as one quoted argument of a desktop entry's Exec key: in double quotes, with '"',
// '`', '$' and '\' escaped by a backslash and '%' doubled, then with the string escapes of a
// key's value applied ('\' doubled, line breaks and tabs as \n, \r, \t).
std::string quote_exec_argument(std::string_view argument);

// The entry that starts `executable` (an absolute path) with no arguments when the user logs in.
std::string autostart_desktop_entry(std::string_view product_name,
                                    const std::filesystem::path& executable);

// False when the entry's "[Desktop Entry]" group says "Hidden=true" or
// "X-GNOME-Autostart-enabled=false" (how desktop settings switch an entry off); true otherwise.
bool desktop_entry_enabled(std::string_view content);

}  // namespace talmo::autostart
