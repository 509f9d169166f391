/*
 * Keeps the time of the latest unused action per window and spends it when an open is allowed.
 */
#include "app_context/url_open_gate.h"

namespace talmo::app_context {

void UrlOpenGate::note_user_action(std::string_view window) {
  unused_actions_.insert_or_assign(std::string(window), clock_.now());
}

bool UrlOpenGate::allow_open(std::string_view window) {
  const TimePoint now = clock_.now();
  const auto action = unused_actions_.find(window);
  if (action == unused_actions_.end()) return false;
  if (now - action->second > kUserActionGrace) {
    unused_actions_.erase(action);
    return false;
  }
  // The action is kept on this refusal, so a later try within the grace period can still pass.
  if (last_open_ != TimePoint{} && now - last_open_ < kMinOpenInterval) return false;
  unused_actions_.erase(action);
  last_open_ = now;
  return true;
}

}  // namespace talmo::app_context
