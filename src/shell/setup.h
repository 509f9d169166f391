// setup_app: the one-time start-up hook, run on the UI thread once the event loop is ready and
// the overlay exists. Brings the back end up in a fixed order and creates the settings window.
#pragma once

#include "error/result.h"
#include "shell/shell_state.h"

namespace talmo::shell {

// Fails with IoError when the application-data folder cannot be named or created, or with the
// database start-up's error (Database, Migration, ...); nothing after the failing step happens.
Status setup_app(ShellState& state);

}  // namespace talmo::shell
