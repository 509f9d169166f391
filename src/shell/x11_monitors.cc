/*
 * Lists the X server's active RandR monitors and keeps them in one process-wide list that answers
 * lookups by name. A lookup asks the server only if nothing has been read yet; after that the list
 * stands until reread_x11_monitors() replaces it whole. is_randr_change() only recognises the
 * events after which the list may be stale and does not reread it.
 */
#include "shell/x11_monitors.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <vector>

#include "shell/x11_connection.h"
#include "shell/xcb_reply.h"

namespace talmo::shell {
namespace {

struct NamedMonitor {
  QString name;
  desktop::ScreenRect native;
};

// An empty optional means not read yet, an empty vector means read with no monitors found, so a
// failed read is not repeated on each lookup.
std::optional<std::vector<NamedMonitor>>& last_read() {
  static std::optional<std::vector<NamedMonitor>> monitors;
  return monitors;
}

QString atom_name(xcb_connection_t* connection, xcb_atom_t atom) {
  const XcbReply<xcb_get_atom_name_reply_t> reply(
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
  if (!reply) return {};
  return QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                             xcb_get_atom_name_name_length(reply.get()));
}

std::vector<NamedMonitor> read_monitors() {
  xcb_connection_t* const x = x11_connection();
  if (x == nullptr) return {};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const XcbReply<xcb_randr_get_monitors_reply_t> reply(
      xcb_randr_get_monitors_reply(x, xcb_randr_get_monitors(x, root, 1), nullptr));
  std::vector<NamedMonitor> monitors;
  if (!reply) return monitors;
  // Each record is followed by its own list of outputs, so records differ in length and must be
  // stepped through with the iterator, not indexed.
  for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
       xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t& info = *it.data;
    monitors.push_back({atom_name(x, info.name), {info.x, info.y, info.width, info.height}});
  }
  return monitors;
}

}  // namespace

void reread_x11_monitors() { last_read() = read_monitors(); }

std::optional<desktop::ScreenRect> x11_monitor(const QString& name) {
  if (!last_read()) reread_x11_monitors();
  for (const NamedMonitor& monitor : *last_read())
    if (monitor.name == name) return monitor.native;
  return std::nullopt;
}

bool is_randr_change(const void* event) {
  xcb_connection_t* const x = x11_connection();
  if (x == nullptr) return false;
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x, &xcb_randr_id);
  if (randr == nullptr || !randr->present) return false;
  // RandR's events are numbered from a base the server assigns: with a base of 89, type 90 gives
  // 1, XCB_RANDR_NOTIFY. The mask drops the bit that marks events sent by a client.
  const int type =
      (static_cast<const xcb_generic_event_t*>(event)->response_type & 0x7f) - randr->first_event;
  return type == XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == XCB_RANDR_NOTIFY;
}

}  // namespace talmo::shell
