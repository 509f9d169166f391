// Whether the X server is Xwayland, an X server inside a Wayland session. There the Wayland
// compositor places and stacks every window that takes part in window management, wherever the
// program asks: a window must stay out of it (override-redirect) to stand where it is put, and such
// windows stack in the order they were mapped whatever the program raises. UI thread only.
#pragma once

namespace talmo::shell {

// True when the program runs on X11 and the server is Xwayland. Asked of the server once.
bool on_xwayland();

}  // namespace talmo::shell
