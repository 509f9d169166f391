// setup_app: the one-time start-up hook, run on the UI thread once the event loop is ready. Opens
// the database on the runtime, then creates the windows and brings the rest of the back end up in
// a fixed order; page commands wait until it is all up.
#pragma once

#include <functional>

#include "error/app_error.h"
#include "shell/shell_state.h"

namespace talmo::shell {

// Called once on the UI thread when the start-up fails; nothing after the failing step happens.
using SetupFailed = std::function<void(const AppError&)>;

// Fails with IoError when the application-data folder cannot be named or created, or with the
// database start-up's error (Database, Migration, ...).
void setup_app(ShellState& state, SetupFailed failed);

}  // namespace talmo::shell
