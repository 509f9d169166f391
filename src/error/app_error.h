// AppError: the one error type of every command, start-up step and background task.
// Each kind has a fixed wire code and a display text; the pair crosses to the web interface as
// {code, message}. Immutable value type, safe to copy between threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

namespace talmo {

// Declaration order is part of the contract (the codes are listed to the web interface in this
// order).
enum class ErrorKind {
  kDatabase,
  kMigration,
  kWindow,
  kPetNotFound,
  kWindowNotFound,
  kMonitorNotFound,
  kCardNotFound,
  kInvalidRating,
  kSessionNotFound,
  kSessionExpired,
  kSessionItemNotFound,
  kSessionItemUnavailable,
  kInvalidSessionState,
  kIo,
  kAutostart,
  kCsv,
  kCsvTooLarge,
  kXlsx,
  kInvalidInput,
  kDuplicateWord,
  kUpdateError,
  kShareLink,
  kAuth,
  kNetwork,
  kSessionItemStale,
};

inline constexpr int kErrorKindCount = 25;

// The numbers a lower layer gave with its failure, to sort it by without reading its text:
// SQLite's extended result code and the system's error number; 0 where the layer gave none.
struct FaultCodes {
  int sqlite = 0;
  int system = 0;

  bool operator==(const FaultCodes&) const = default;
};

class AppError {
 public:
  // Wrapping kinds: `inner` is the lower layer's own text, reported as the cause.
  static AppError database(std::string inner, FaultCodes codes = {}) {
    return {ErrorKind::kDatabase, std::move(inner), codes};
  }
  static AppError migration(std::string inner, FaultCodes codes = {}) {
    return {ErrorKind::kMigration, std::move(inner), codes};
  }
  static AppError window(std::string inner) { return {ErrorKind::kWindow, std::move(inner)}; }
  static AppError io(std::string inner) { return {ErrorKind::kIo, std::move(inner)}; }
  // The operating system's text with its error number: "No such file or directory (os error 2)";
  // the number is also kept as the system code.
  static AppError io(const std::error_code& error);
  static AppError autostart(std::string inner) { return {ErrorKind::kAutostart, std::move(inner)}; }
  static AppError csv(std::string inner) { return {ErrorKind::kCsv, std::move(inner)}; }

  static AppError pet_not_found() { return {ErrorKind::kPetNotFound, {}}; }
  static AppError window_not_found(std::string label) {
    return {ErrorKind::kWindowNotFound, std::move(label)};
  }
  static AppError monitor_not_found(std::string label) {
    return {ErrorKind::kMonitorNotFound, std::move(label)};
  }
  static AppError card_not_found(std::int64_t card_id) {
    return {ErrorKind::kCardNotFound, std::to_string(card_id)};
  }
  static AppError invalid_rating(std::uint8_t rating) {
    return {ErrorKind::kInvalidRating, std::to_string(rating)};
  }
  static AppError session_not_found(std::string session_id) {
    return {ErrorKind::kSessionNotFound, std::move(session_id)};
  }
  static AppError session_expired() { return {ErrorKind::kSessionExpired, {}}; }
  static AppError session_item_not_found(std::int64_t item_id) {
    return {ErrorKind::kSessionItemNotFound, std::to_string(item_id)};
  }
  static AppError session_item_unavailable() { return {ErrorKind::kSessionItemUnavailable, {}}; }
  // The card's word or meaning is no longer the one the item asked about (edited, or deleted and
  // added again since): an answer to it would grade the card against texts it does not have.
  static AppError session_item_stale(std::int64_t item_id) {
    return {ErrorKind::kSessionItemStale, std::to_string(item_id)};
  }
  static AppError invalid_session_state(std::string text) {
    return {ErrorKind::kInvalidSessionState, std::move(text)};
  }
  static AppError csv_too_large(std::uint64_t max_bytes, std::uint64_t actual_bytes);
  static AppError xlsx(std::string text) { return {ErrorKind::kXlsx, std::move(text)}; }
  static AppError invalid_input(std::string text) {
    return {ErrorKind::kInvalidInput, std::move(text)};
  }
  static AppError duplicate_word(std::string word) {
    return {ErrorKind::kDuplicateWord, std::move(word)};
  }
  static AppError update_error(std::string text) {
    return {ErrorKind::kUpdateError, std::move(text)};
  }
  static AppError share_link(std::string text) { return {ErrorKind::kShareLink, std::move(text)}; }
  static AppError auth(std::string reason) { return {ErrorKind::kAuth, std::move(reason)}; }
  static AppError network(std::string reason) { return {ErrorKind::kNetwork, std::move(reason)}; }

  ErrorKind kind() const { return kind_; }
  // The wire code, e.g. "CardNotFound"; "DiskFull" for a failure from a full disk, whichever kind
  // carries it (error/disk_full.h).
  std::string_view code() const;
  // The display text, e.g. "Card not found: 42". Also the error's text form in logs.
  std::string message() const;
  // The kind's own name with its payload, e.g. "CardNotFound(42)".
  std::string debug() const;
  // The lower layer's text for the six wrapping kinds; empty for every other kind.
  std::string_view cause() const;
  // The lower layer's numbers, for Database, Migration and system Io errors.
  FaultCodes fault_codes() const { return fault_codes_; }
  // {code, message} in that field order.
  nlohmann::ordered_json to_json() const;

  bool operator==(const AppError&) const = default;

 private:
  AppError(ErrorKind kind, std::string payload, FaultCodes codes = {})
      : kind_(kind), payload_(std::move(payload)), fault_codes_(codes) {}

  ErrorKind kind_;
  std::string payload_;  // the payload's display text; for kCsvTooLarge the numbers below
  std::uint64_t max_bytes_ = 0;
  std::uint64_t actual_bytes_ = 0;
  FaultCodes fault_codes_;
};

}  // namespace talmo
