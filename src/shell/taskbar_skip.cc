#include "shell/taskbar_skip.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <QEvent>
#include <QGuiApplication>

#include "shell/x11_connection.h"
#include "shell/xcb_reply.h"

namespace talmo::shell {
namespace {

xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
  const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
      nullptr));
  return reply ? reply->atom : XCB_ATOM_NONE;
}

// Adds the two states to the window's _NET_WM_STATE, keeping the others. Qt keeps the states it
// finds when it maps the window, so they must be there before.
void add_skip_states(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_atom_t state = intern(connection, "_NET_WM_STATE");
  std::vector<xcb_atom_t> atoms;
  const XcbReply<xcb_get_property_reply_t> current(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr));
  if (current && current->format == 32 && current->type == XCB_ATOM_ATOM) {
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
    atoms.assign(values, values + xcb_get_property_value_length(current.get()) / 4);
  }
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    const xcb_atom_t atom = intern(connection, name);
    if (atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) {
      atoms.push_back(atom);
    }
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.data());
  xcb_flush(connection);
}

class SkipStates final : public QObject {
 public:
  SkipStates(QWidget& window, xcb_connection_t* connection)
      : QObject(&window), connection_(connection) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The show event comes after the native window exists and before it is mapped.
    if (event->type() == QEvent::Show) {
      add_skip_states(connection_,
                      static_cast<xcb_window_t>(static_cast<QWidget*>(watched)->winId()));
    }
    return false;
  }

 private:
  xcb_connection_t* const connection_;
};

}  // namespace

void skip_taskbar_and_pager(QWidget& window) {
  xcb_connection_t* const connection = x11_connection();
  if (connection == nullptr) return;
  window.installEventFilter(new SkipStates(window, connection));
}

}  // namespace talmo::shell
