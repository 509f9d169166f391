#include "db/card_uid.h"

#include <sys/random.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <uuid/uuid.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace talmo::db {
namespace {

// Trims in place: the text is owned here, so nothing refers into a temporary.
void trim_white_space(icu::UnicodeString& text) {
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
  text.retainBetween(start, end);
}

// Fills `bytes` from the kernel's cryptographic source. There is no weaker fall-back: without
// that source no UID can be trusted to be unique, so the process stops loudly.
void fill_random(std::span<std::uint8_t> bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      std::fprintf(stderr, "talmo: the system's random source failed: %s\n", std::strerror(errno));
      std::abort();
    }
    filled += static_cast<std::size_t>(got);
  }
}

// Marks 16 random bytes as a version-4 UUID of the RFC 4122 variant.
std::string format_random_uuid(Uuid uuid) {
  uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0F) | 0x40);
  uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3F) | 0x80);
  return format_uuid(uuid);
}

}  // namespace

std::string format_uuid(const Uuid& uuid) {
  char text[37];
  uuid_unparse_lower(uuid.data(), text);
  return std::string(text, 36);
}

std::string normalize_card_word(std::string_view word) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(word.data(), static_cast<int32_t>(word.size())));
  trim_white_space(text);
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
  fill_random(uuid);
  return format_random_uuid(uuid);
}

std::vector<std::string> random_uuids(std::size_t count) {
  std::vector<std::uint8_t> bytes(count * sizeof(Uuid));
  fill_random(bytes);
  std::vector<std::string> uuids;
  uuids.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    Uuid uuid{};
    std::memcpy(uuid.data(), bytes.data() + i * sizeof(Uuid), sizeof(Uuid));
    uuids.push_back(format_random_uuid(uuid));
  }
  return uuids;
}

namespace {

std::string builtin_card_name(std::int64_t deck_id, std::string_view word) {
  std::string name = std::to_string(deck_id);
  name.push_back('\0');
  name += normalize_card_word(word);
  return name;
}

std::string name_based_uid(const std::string& name) {
  Uuid uuid{};
  uuid_generate_sha1(uuid.data(), kCardUidNamespace.data(), name.data(), name.size());
  return format_uuid(uuid);
}

}  // namespace

std::string derive_card_uid(bool is_builtin, std::int64_t deck_id, std::string_view word) {
  if (!is_builtin) return random_uuid();
  return name_based_uid(builtin_card_name(deck_id, word));
}

std::string derive_exact_word_card_uid(std::int64_t deck_id, std::string_view word) {
  std::string name = builtin_card_name(deck_id, word);
  name.push_back('\0');
  name += word;
  return name_based_uid(name);
}

}  // namespace talmo::db
