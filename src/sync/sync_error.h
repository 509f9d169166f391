// SyncCycleError and SyncResult: the error kinds of every sync step and a value-or-error type over
// them. A local AppError converts implicitly to the Local kind, so store code's results pass
// straight through. Plain values, safe to copy between threads.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "error/app_error.h"

namespace talmo::sync {

class SyncCycleError {
 public:
  enum class Kind {
    kSessionInvalid,        // a request was answered 401
    kUnreachable,           // no usable reply: transport failure, bad body, unexpected status
    kLocal,                 // a local step failed
    kAccountChanged,        // the signed-in account changed while the run was under way
    kAwaitingConfirmation,  // the user has not yet confirmed the signed-in account
  };

  static SyncCycleError session_invalid() { return SyncCycleError(Kind::kSessionInvalid, {}); }
  // `status` is the HTTP status when the server answered one other than 2xx and 401.
  static SyncCycleError unreachable(std::string text, std::optional<long> status = std::nullopt) {
    SyncCycleError error(Kind::kUnreachable, std::move(text));
    error.status_ = status;
    return error;
  }
  static SyncCycleError local(AppError error) {
    SyncCycleError wrapped(Kind::kLocal, error.message());
    wrapped.local_ = std::move(error);
    return wrapped;
  }
  static SyncCycleError account_changed() {
    return SyncCycleError(Kind::kAccountChanged, "account changed during sync");
  }
  static SyncCycleError awaiting_confirmation() {
    return SyncCycleError(Kind::kAwaitingConfirmation, "the signed-in account is not confirmed");
  }

  Kind kind() const { return kind_; }
  // Unreachable: the failure's description; Local: the AppError's display text.
  const std::string& text() const { return text_; }
  // The HTTP status of an Unreachable reply, when there was one.
  std::optional<long> http_status() const { return status_; }
  // True for a reply that may have refused the records of this very request (a 4xx that is not
  // about the route, the account or the pace): sending the same records again cannot succeed.
  bool is_rejection() const;
  // "SessionInvalid", "Unreachable(text)", "Local(Database(...))", "AccountChanged",
  // "AwaitingConfirmation".
  std::string debug() const;

 private:
  SyncCycleError(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

  Kind kind_;
  std::string text_;
  std::optional<long> status_;
  std::optional<AppError> local_;
};

template <typename T>
class [[nodiscard]] SyncResult {
 public:
  SyncResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}               // NOLINT
  SyncResult(SyncCycleError error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT
  SyncResult(AppError error)  // NOLINT: a local failure
      : state_(std::in_place_index<1>, SyncCycleError::local(std::move(error))) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const SyncCycleError& error() const& {
    assert(!ok());
    return std::get<1>(state_);
  }
  SyncCycleError&& error() && {
    assert(!ok());
    return std::get<1>(std::move(state_));
  }

 private:
  std::variant<T, SyncCycleError> state_;
};

template <>
class [[nodiscard]] SyncResult<void> {
 public:
  SyncResult() = default;
  SyncResult(SyncCycleError error) : error_(std::move(error)) {}                   // NOLINT
  SyncResult(AppError error) : error_(SyncCycleError::local(std::move(error))) {}  // NOLINT

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const SyncCycleError& error() const& {
    assert(error_);
    return *error_;
  }
  SyncCycleError&& error() && {
    assert(error_);
    return std::move(*error_);
  }

 private:
  std::optional<SyncCycleError> error_;
};

using CycleStatus = SyncResult<void>;

}  // namespace talmo::sync
