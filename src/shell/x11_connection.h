// The toolkit's own connection to the X server, for the few requests the toolkit has no call for.
#pragma once

struct xcb_connection_t;
struct _XDisplay;

namespace talmo::shell {

// Null when the program does not run on X11: the toolkit offers its X11 interface on every
// platform, and only X11 gives it a connection.
xcb_connection_t* x11_connection();
_XDisplay* x11_display();

}  // namespace talmo::shell
