// The one way the program decides to end normally, from the tray's Quit or a quit signal: the
// event loop ends with status 0 and run() then tears everything down in order, within kQuitLimit.
// UI thread.
#pragma once

#include <QCoreApplication>

namespace talmo::shell {

inline void quit_in_order() { QCoreApplication::exit(0); }

}  // namespace talmo::shell
