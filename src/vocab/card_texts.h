// The form and the size of every text that enters the store: a card's word, meaning, example,
// transcriptions and part of speech, and a deck's name. Each entry (the bridge commands, the CSV
// and the XLSX import) takes its texts through these, so one word has one form whichever way it
// came in, and no entry stores a text large enough to slow every later listing. Pure, thread-safe.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "error/result.h"

namespace talmo::vocab {

// Largest texts, in characters (code points).
inline constexpr std::size_t kMaxWordChars = 300;
inline constexpr std::size_t kMaxMeaningChars = 2'000;
inline constexpr std::size_t kMaxExampleChars = 4'000;
inline constexpr std::size_t kMaxPhoneticsChars = 300;
inline constexpr std::size_t kMaxPosChars = 100;
inline constexpr std::size_t kMaxDeckNameChars = 100;

// `text` in Normalization Form C, then without White_Space at either end.
std::string normalize_text(std::string_view text);

// normalize_text for an optional text; one that is empty afterwards is absent.
std::optional<std::string> normalize_optional_text(std::string_view text);
std::optional<std::string> normalize_optional_text(const std::optional<std::string>& text);

// Nothing when `text` holds at most `max_chars` characters; otherwise the reason, as
// "word is too long: at most 300 characters, got 301" (with `field` "word").
std::optional<std::string> too_long(std::string_view field, const std::string& text,
                                    std::size_t max_chars);
std::optional<std::string> too_long(std::string_view field, const std::optional<std::string>& text,
                                    std::size_t max_chars);

// Nothing when `text` is valid UTF-8 free of characters that only disturb a display: control
// characters other than tab and line breaks, and the bidirectional embeddings, overrides and
// isolates. Otherwise the reason, as "word holds a control character (U+001B)".
std::optional<std::string> unsafe_character(std::string_view field, const std::string& text);
std::optional<std::string> unsafe_character(std::string_view field,
                                            const std::optional<std::string>& text);

}  // namespace talmo::vocab
