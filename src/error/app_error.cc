#include "error/app_error.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>

#include "error/disk_full.h"

namespace talmo {
namespace {

struct KindInfo {
  std::string_view name;
  std::string_view code;
  std::string_view prefix;  // the message is prefix + payload
  bool wraps;               // a lower layer's error, reported as the cause
};

// No default: -Wswitch flags a kind added without its wire form.
KindInfo info(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kDatabase:
      return {"Database", "DatabaseError", "Database error: ", true};
    case ErrorKind::kMigration:
      return {"Migration", "MigrationError", "Database migration error: ", true};
    case ErrorKind::kWindow:
      return {"Window", "WindowError", "Window error: ", true};
    case ErrorKind::kPetNotFound:
      return {"PetNotFound", "PetNotFound", "Pet not found \u2014 database may be uninitialized",
              false};
    case ErrorKind::kWindowNotFound:
      return {"WindowNotFound", "WindowNotFound", "Window not found: ", false};
    case ErrorKind::kMonitorNotFound:
      return {"MonitorNotFound", "MonitorNotFound", "Monitor not found for window: ", false};
    case ErrorKind::kCardNotFound:
      return {"CardNotFound", "CardNotFound", "Card not found: ", false};
    case ErrorKind::kInvalidRating:
      return {"InvalidRating", "InvalidRating", "Invalid rating: expected 1-4, got ", false};
    case ErrorKind::kSessionNotFound:
      return {"SessionNotFound", "SessionNotFound", "Feeding session not found: ", false};
    case ErrorKind::kSessionExpired:
      return {"SessionExpired", "SessionExpired", "Feeding session has expired", false};
    case ErrorKind::kSessionItemNotFound:
      return {"SessionItemNotFound", "SessionItemNotFound",
              "Feeding session item not found: ", false};
    case ErrorKind::kSessionItemUnavailable:
      return {"SessionItemUnavailable", "SessionItemUnavailable",
              "Feeding session item is not available anymore", false};
    case ErrorKind::kInvalidSessionState:
      return {"InvalidSessionState", "InvalidSessionState",
              "Invalid feeding session state: ", false};
    case ErrorKind::kIo:
      return {"Io", "IoError", "IO error: ", true};
    case ErrorKind::kAutostart:
      return {"Autostart", "AutostartError", "Autostart error: ", true};
    case ErrorKind::kCsv:
      return {"Csv", "CsvError", "CSV import error: ", true};
    case ErrorKind::kCsvTooLarge:
      return {"CsvTooLarge", "CsvTooLarge", "CSV import is too large: ", false};
    case ErrorKind::kXlsx:
      return {"Xlsx", "XlsxError", "Excel import error: ", false};
    case ErrorKind::kInvalidInput:
      return {"InvalidInput", "InvalidInput", "invalid input: ", false};
    case ErrorKind::kDuplicateWord:
      return {"DuplicateWord", "DuplicateWord", "duplicate word: ", false};
    case ErrorKind::kUpdateError:
      return {"UpdateError", "UpdateError", "Update error: ", false};
    case ErrorKind::kShareLink:
      return {"ShareLink", "ShareLink", "Share link error: ", false};
    case ErrorKind::kAuth:
      return {"Auth", "Auth", "", false};
    case ErrorKind::kNetwork:
      return {"Network", "Network", "", false};
    case ErrorKind::kSessionItemStale:
      return {"SessionItemStale", "SessionItemStale",
              "Feeding session item asks about texts its card no longer has: ", false};
  }
  return {"Unknown", "Unknown", "", false};  // unreachable for valid kinds
}

bool has_payload(ErrorKind kind) {
  return kind != ErrorKind::kPetNotFound && kind != ErrorKind::kSessionExpired &&
         kind != ErrorKind::kSessionItemUnavailable;
}

}  // namespace

AppError AppError::io(const std::error_code& error) {
  const bool from_system =
      error.category() == std::generic_category() || error.category() == std::system_category();
  return {ErrorKind::kIo, fmt::format("{} (os error {})", error.message(), error.value()),
          FaultCodes{.system = from_system ? error.value() : 0}};
}

AppError AppError::csv_too_large(std::uint64_t max_bytes, std::uint64_t actual_bytes) {
  AppError error(ErrorKind::kCsvTooLarge, {});
  error.max_bytes_ = max_bytes;
  error.actual_bytes_ = actual_bytes;
  return error;
}

std::string_view AppError::code() const {
  return is_disk_full(fault_codes_) ? "DiskFull" : info(kind_).code;
}

bool is_disk_full(const FaultCodes& codes) {
  // The extended code's low byte is its primary code; 0 where the failure was no SQLite call.
  switch (codes.sqlite & 0xff) {
    case SQLITE_FULL:
      return true;
    case SQLITE_OK:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      return codes.system == ENOSPC || codes.system == EDQUOT;
    default:
      return false;
  }
}

std::string AppError::message() const {
  const KindInfo kind_info = info(kind_);
  if (kind_ == ErrorKind::kCsvTooLarge) {
    return fmt::format("{}maximum {} bytes, got {} bytes", kind_info.prefix, max_bytes_,
                       actual_bytes_);
  }
  if (!has_payload(kind_)) return std::string(kind_info.prefix);
  return fmt::format("{}{}", kind_info.prefix, payload_);
}

std::string AppError::debug() const {
  const std::string_view name = info(kind_).name;
  if (kind_ == ErrorKind::kCsvTooLarge) {
    return fmt::format("{} {{ max_bytes: {}, actual_bytes: {} }}", name, max_bytes_, actual_bytes_);
  }
  if (!has_payload(kind_)) return std::string(name);
  return fmt::format("{}({})", name, payload_);
}

std::string_view AppError::cause() const {
  return info(kind_).wraps ? std::string_view(payload_) : std::string_view();
}

nlohmann::ordered_json AppError::to_json() const {
  nlohmann::ordered_json json;
  json["code"] = code();
  json["message"] = message();
  return json;
}

}  // namespace talmo
