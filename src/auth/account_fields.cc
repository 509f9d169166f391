#include "auth/account_fields.h"

#include "text/nfc.h"
#include "text/unicode_white_space.h"
#include "text/utf8.h"

namespace talmo::auth {
namespace {

bool longer_than(const std::string& text, std::size_t max_chars) {
  // No more bytes than the bound is within it, whatever the characters.
  return text.size() > max_chars && text::count_code_points(text) > max_chars;
}

bool shorter_than(const std::string& text, std::size_t min_chars) {
  return text.size() < min_chars || text::count_code_points(text) < min_chars;
}

bool is_address(const std::string& email) {
  const std::size_t at = email.find('@');
  return at != std::string::npos && at > 0 && at + 1 < email.size() &&
         email.find('@', at + 1) == std::string::npos && !text::contains_unicode_white_space(email);
}

Status refused() { return AppError::auth("bad_request"); }

Status check_password(const std::string& password, std::size_t min_chars) {
  if (!text::is_valid_utf8(password) || shorter_than(password, min_chars) ||
      longer_than(password, kMaxPasswordChars)) {
    return refused();
  }
  return {};
}

}  // namespace

Status check_email_field(const std::string& email) {
  if (!text::is_valid_utf8(email) || longer_than(email, kMaxEmailChars) || !is_address(email)) {
    return refused();
  }
  return {};
}

Status check_name_field(const std::string& name) {
  if (!text::is_valid_utf8(name) || text::trim_unicode_white_space(name).empty() ||
      longer_than(name, kMaxNameChars)) {
    return refused();
  }
  return {};
}

Status check_sign_in_fields(const std::string& email, const std::string& password) {
  if (Status fits = check_password(password, 1); !fits) return fits;
  return check_email_field(email);
}

Status check_registration_fields(const std::string& email, const std::string& password,
                                 const std::string& name) {
  if (Status fits = check_name_field(name); !fits) return fits;
  if (Status fits = check_password(password, kMinPasswordChars); !fits) return fits;
  return check_email_field(email);
}

}  // namespace talmo::auth
