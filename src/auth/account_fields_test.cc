#include "auth/account_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace talmo::auth {
namespace {

std::string repeated(std::string_view letter, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += letter;
  return text;
}

TEST(AccountFields, TakeWhatTheFormsTakeAndRefuseTheRest) {
  const struct {
    const char* name;
    Status checked;
    bool refused;
  } kRows[] = {
      {"e-mail", check_email_field("ann@example.com"), false},
      {"e-mail of letters outside ASCII", check_email_field("bé@ví.dụ"), false},
      {"longest e-mail", check_email_field(repeated("\u00E9", 242) + "@example.com"), false},
      {"e-mail one letter too long", check_email_field(repeated("\u00E9", 243) + "@example.com"),
       true},
      {"empty e-mail", check_email_field(""), true},
      {"e-mail without @", check_email_field("ann.example.com"), true},
      {"e-mail without a name", check_email_field("@example.com"), true},
      {"e-mail without a domain", check_email_field("ann@"), true},
      {"e-mail with two @", check_email_field("ann@b@example.com"), true},
      {"e-mail with a blank", check_email_field("ann @example.com"), true},
      {"e-mail with a line break", check_email_field("ann@example.com\nX"), true},
      {"e-mail with a no-break space", check_email_field("ann@example.com\u00A0"), true},
      {"e-mail not UTF-8", check_email_field("ann@ex\xFF.com"), true},
      {"name", check_name_field("Vịt Con 12"), false},
      {"longest name", check_name_field(repeated("\u1EA1", 100)), false},
      {"name one letter too long", check_name_field(repeated("a", 101)), true},
      {"empty name", check_name_field(""), true},
      {"blank name", check_name_field(" \t\u3000"), true},
      {"name not UTF-8", check_name_field("Ann\xC2"), true},
      {"sign-in", check_sign_in_fields("a@b.c", "x"), false},
      {"sign-in, empty password", check_sign_in_fields("a@b.c", ""), true},
      {"sign-in, malformed e-mail", check_sign_in_fields("a", "x"), true},
      {"sign-in, password too long", check_sign_in_fields("a@b.c", repeated("\u00FC", 1025)), true},
      {"registration", check_registration_fields("a@b.c", repeated("\u00FC", 8), "Ann"), false},
      {"registration, password one letter short",
       check_registration_fields("a@b.c", repeated("\u00FC", 7), "Ann"), true},
      {"registration, blank name", check_registration_fields("a@b.c", "longpassword", " "), true},
      {"registration, malformed e-mail", check_registration_fields("a@@b.c", "longpassword", "Ann"),
       true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    if (row.refused) {
      ASSERT_FALSE(row.checked.ok());
      EXPECT_EQ(row.checked.error(), AppError::auth("bad_request"));
    } else {
      EXPECT_TRUE(row.checked.ok()) << row.checked.error().message();
    }
  }
}

}  // namespace
}  // namespace talmo::auth
