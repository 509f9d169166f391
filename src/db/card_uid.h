// Card UIDs: the text identifiers that name a card across devices. A card of a built-in deck gets
// a name-based UUID (version 5, SHA-1) of its deck id and normalised word, the same on every
// install; a card of a user deck gets a random UUID (version 4).
//
// Thread rules: pure functions apart from the random source; thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talmo::db {

using Uuid = std::array<std::uint8_t, 16>;

// The namespace of every built-in card's UID: 7e3b1f8a-2c4d-4a6e-9b0f-1d2e3c4a5b6c. UIDs already on
// devices and on the sync server were derived from it, so it never changes.
inline constexpr Uuid kCardUidNamespace = {0x7e, 0x3b, 0x1f, 0x8a, 0x2c, 0x4d, 0x4a, 0x6e,
                                           0x9b, 0x0f, 0x1d, 0x2e, 0x3c, 0x4a, 0x5b, 0x6c};

// The 36-character text form: lower-case hexadecimal, hyphens after the 4th, 6th, 8th and 10th
// byte.
std::string format_uuid(const Uuid& uuid);

// A random version-4 UUID in text form, from the system's cryptographic source (getrandom). When
// that source fails the process aborts with a message rather than use a weaker one.
std::string random_uuid();

// `count` random version-4 UUIDs as random_uuid makes them, read from the source in one go.
std::vector<std::string> random_uuids(std::size_t count);

// `word` with White_Space trimmed at both ends, the full Unicode lower-case mapping applied (a
// final capital sigma becomes ς) and then put into Normalization Form C. Never fails; invalid
// UTF-8 is read as U+FFFD.
std::string normalize_card_word(std::string_view word);

// With `is_builtin`, the version-5 UUID under kCardUidNamespace of the name made of `deck_id` in
// decimal, one 0x00 byte and normalize_card_word(word); otherwise a random version-4 UUID
// (deck_id and word ignored, see random_uuid). Never fails; touches no database.
std::string derive_card_uid(bool is_builtin, std::int64_t deck_id, std::string_view word);

// The UID of a built-in card whose derive_card_uid another card of its deck holds already (their
// words differ only in non-ASCII case, composition or surrounding space): the version-5 UUID of
// that name followed by one 0x00 byte and `word` exactly as stored. The same on every install, as
// the lists' words are.
std::string derive_exact_word_card_uid(std::int64_t deck_id, std::string_view word);

}  // namespace talmo::db
