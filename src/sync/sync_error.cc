#include "sync/sync_error.h"

#include <algorithm>
#include <iterator>

namespace talmo::sync {

bool SyncCycleError::is_rejection() const {
  if (kind_ != Kind::kUnreachable || !status_) return false;
  const long status = *status_;
  // Statuses that speak of the route, the account or the pace, never of the records sent.
  constexpr long kNotAboutTheRecords[] = {401, 403, 404, 405, 408, 410, 429};
  return status >= 400 && status < 500 &&
         std::find(std::begin(kNotAboutTheRecords), std::end(kNotAboutTheRecords), status) ==
             std::end(kNotAboutTheRecords);
}

std::string SyncCycleError::debug() const {
  switch (kind_) {
    case Kind::kSessionInvalid:
      return "SessionInvalid";
    case Kind::kUnreachable:
      return "Unreachable(" + text_ + ")";
    case Kind::kLocal:
      return "Local(" + local_->debug() + ")";
    case Kind::kAccountChanged:
      return "AccountChanged";
    case Kind::kAwaitingConfirmation:
      return "AwaitingConfirmation";
  }
  return {};  // unreachable: every kind is handled above
}

}  // namespace talmo::sync
