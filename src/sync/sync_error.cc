#include "sync/sync_error.h"

namespace talmo::sync {

bool SyncCycleError::is_rejection() const {
  if (kind_ != Kind::kUnreachable || !status_) return false;
  const long status = *status_;
  return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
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
  }
  return {};  // unreachable: every kind is handled above
}

}  // namespace talmo::sync
