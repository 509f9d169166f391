// The rules on what a user types into the account forms, checked before anything is sent: the
// forms check the same (ui/src/account/authRules.ts), and a page is untrusted input, so a call
// that skips them is refused here too and a pasted megabyte never reaches the service. Lengths
// count characters (code points). Pure, thread-safe.
#pragma once

#include <cstddef>
#include <string>

#include "error/result.h"

namespace talmo::auth {

// The longest address a mail path carries.
inline constexpr std::size_t kMaxEmailChars = 254;
// Far beyond any passphrase a person types or a password manager makes.
inline constexpr std::size_t kMaxPasswordChars = 1024;
// The shortest password a new account gets.
inline constexpr std::size_t kMinPasswordChars = 8;
// Far beyond any name a person goes by; the random names have some 25.
inline constexpr std::size_t kMaxNameChars = 100;

// Auth "bad_request" unless `email` is at most kMaxEmailChars characters of valid UTF-8 with one
// "@" that has text on both sides, and no white space.
Status check_email_field(const std::string& email);

// Auth "bad_request" unless `name` has a character other than white space and is at most
// kMaxNameChars characters of valid UTF-8.
Status check_name_field(const std::string& name);

// Sign-in: Auth "bad_request" unless the e-mail passes check_email_field and the password has 1
// to kMaxPasswordChars characters.
Status check_sign_in_fields(const std::string& email, const std::string& password);

// Registration: Auth "bad_request" unless the name and the e-mail pass their checks and the
// password has kMinPasswordChars to kMaxPasswordChars characters.
Status check_registration_fields(const std::string& email, const std::string& password,
                                 const std::string& name);

}  // namespace talmo::auth
