// The four built-in word lists as built into the program: their stored bytes exactly (UTF-8 JSON,
// CR LF line ends), taken from data/ at build time. A build without a list file carries an empty
// array in its place. Immutable; safe to read from any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace talmo::decks_data {

// The JSON texts of the four lists.
struct DeckListTexts {
  std::string_view oxford;   // CEFR list, data/oxford.json
  std::string_view topics;   // topic list, data/topic_decks.json
  std::string_view toeic;    // TOEIC list, data/toeic_bands.json
  std::string_view chinese;  // HSK list, data/chinese_hsk.json
  // Names the lists' content: any change to a list gives another positive value. 0 names none.
  std::int32_t version = 0;
};

// Returns views of the program's own copies; they stay valid for the whole run. Cannot fail.
DeckListTexts embedded_deck_lists();

// Lets the system drop the lists' pages from memory: only a first start reads them, and a later
// read brings them back from the program file. The views stay valid. Cannot fail.
void release_embedded_deck_lists();

}  // namespace talmo::decks_data
