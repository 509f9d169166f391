#include "db/card_uid.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <uuid/uuid.h>

namespace talmo::db {
namespace {

icu::UnicodeString trim_white_space(const icu::UnicodeString& text) {
  int32_t start = 0;
  int32_t end = text.length();
  while (start < end && u_hasBinaryProperty(text.char32At(start), UCHAR_WHITE_SPACE)) {
    start = text.moveIndex32(start, 1);
  }
  while (end > start) {
    const int32_t previous = text.moveIndex32(end, -1);
    if (!u_hasBinaryProperty(text.char32At(previous), UCHAR_WHITE_SPACE)) break;
    end = previous;
  }
  return text.tempSubStringBetween(start, end);
}

}  // namespace

std::string format_uuid(const Uuid& uuid) {
  char text[37];
  uuid_unparse_lower(uuid.data(), text);
  return std::string(text, 36);
}

std::string normalize_card_word(std::string_view word) {
  icu::UnicodeString text = trim_white_space(icu::UnicodeString::fromUTF8(
      icu::StringPiece(word.data(), static_cast<int32_t>(word.size()))));
  text.toLower(icu::Locale::getRoot());
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_SUCCESS(status)) {
    // NFC data ships inside ICU; a failure here would leave the lower-cased text as it is.
    const icu::UnicodeString composed = nfc->normalize(text, status);
    if (U_SUCCESS(status)) text = composed;
  }
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

std::string random_uuid() {
  Uuid uuid{};
  uuid_generate_random(uuid.data());
  return format_uuid(uuid);
}

std::string derive_card_uid(bool is_builtin, std::int64_t deck_id, std::string_view word) {
  if (!is_builtin) return random_uuid();
  std::string name = std::to_string(deck_id);
  name.push_back('\0');
  name += normalize_card_word(word);
  Uuid uuid{};
  uuid_generate_sha1(uuid.data(), kCardUidNamespace.data(), name.data(), name.size());
  return format_uuid(uuid);
}

}  // namespace talmo::db
