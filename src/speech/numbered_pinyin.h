// Pinyin with tone marks as numbered syllables, the form espeak-ng's pinyin voice reads without
// guessing. Pure; safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmo::speech {

// "nǐ hǎo" gives "ni3 hao3"; a syllable without a mark is neutral ("ba5"); ü is written v; the r
// of erhua is a neutral syllable of its own ("huìr" gives "hui4 r5").
// Syllables are split at spaces, as the deck lists write them. Nothing when a syllable holds
// anything but pinyin letters.
std::optional<std::string> numbered_pinyin(std::string_view pinyin);

}  // namespace talmo::speech
