// Bounds on the fields a user types into the account forms, checked before anything is sent, so
// that a pasted megabyte never reaches the service. Pure, thread-safe.
#pragma once

#include <cstddef>
#include <string>

#include "error/result.h"

namespace talmo::auth {

// The longest address a mail path carries.
inline constexpr std::size_t kMaxEmailChars = 254;
// Far beyond any passphrase a person types or a password manager makes.
inline constexpr std::size_t kMaxPasswordChars = 1024;

// Auth "bad_request" when `email` is longer than kMaxEmailChars characters.
Status check_email_field(const std::string& email);

// Auth "bad_request" when `email` or `password` is longer than its bound, in characters.
Status check_account_fields(const std::string& email, const std::string& password);

}  // namespace talmo::auth
