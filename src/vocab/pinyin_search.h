// Pinyin as a learner types it into a search: joined or spaced ("aiqing", "ai qing"), with tone
// marks, tone digits or none ("àiqíng", "ai4qing2", "aiqing"), in any letter case, with v or u: for
// ü ("lv", "lu:"). Pure functions; thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace talmo::vocab {

// `text` with every tone-marked pinyin letter (ā á ǎ à ... ǖ ǘ ǚ ǜ, ń ň ǹ ḿ, lower case) made
// plain and the combining tone marks (as in "m̀") dropped; ǖ to ǜ become ü. Everything else is
// kept as it is.
std::string without_tone_marks(std::string_view text);

// The form in which a stored pinyin and a search text are compared: trimmed, lower-cased and
// composed as normalize_card_word does, tone marks and tone digits dropped, v and u: written ü, and
// blanks, apostrophes and hyphens left out. "Ài qíng", "aiqing" and "AI4 QING2" all give "aiqing".
std::string pinyin_search_key(std::string_view text);

}  // namespace talmo::vocab
