// Restart after an installed update: the event loop ends as on Quit, and once the program has torn
// down (the single-instance lock released), main() replaces the process with the program file.
#pragma once

#include <filesystem>

namespace talmo::shell {

// Ends the event loop and marks `program` to be started once the loop has ended. Thread-safe.
void request_restart(std::filesystem::path program);

// Replaces the process with the marked program, passing `argv` on. Returns only when no restart
// was requested or the program could not be started (false then, with the reason on stderr).
bool exec_requested_restart(char** argv);

}  // namespace talmo::shell
