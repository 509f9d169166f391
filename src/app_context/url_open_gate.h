// UrlOpenGate: a page may hand a URL to the system browser only just after the user acted in its
// window (a click or a key), once per action, and never more often than one a second, so no page
// script can open the browser on its own or in bursts. Not thread-safe: the window shell keeps it
// on the UI thread.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include "time/clock.h"

namespace talmo::app_context {

// Long enough for a share link to be made before its page opens.
inline constexpr std::chrono::seconds kUserActionGrace{30};
inline constexpr std::chrono::seconds kMinOpenInterval{1};

class UrlOpenGate {
 public:
  explicit UrlOpenGate(const Clock& clock) : clock_(clock) {}

  // The user pressed a mouse button or a key in `window`.
  void note_user_action(std::string_view window);

  // True when `window` has a user action no open has used yet, made within kUserActionGrace, and
  // no open passed within kMinOpenInterval; the action is then used up.
  bool allow_open(std::string_view window);

 private:
  const Clock& clock_;
  std::map<std::string, TimePoint, std::less<>> unused_actions_;
  TimePoint last_open_{};
};

}  // namespace talmo::app_context
