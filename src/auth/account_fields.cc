#include "auth/account_fields.h"

#include "text/nfc.h"

namespace talmo::auth {
namespace {

bool longer_than(const std::string& text, std::size_t max_chars) {
  // No more bytes than the bound is within it, whatever the characters.
  return text.size() > max_chars && text::count_code_points(text) > max_chars;
}

}  // namespace

Status check_email_field(const std::string& email) {
  if (longer_than(email, kMaxEmailChars)) return AppError::auth("bad_request");
  return {};
}

Status check_account_fields(const std::string& email, const std::string& password) {
  if (longer_than(password, kMaxPasswordChars)) return AppError::auth("bad_request");
  return check_email_field(email);
}

}  // namespace talmo::auth
