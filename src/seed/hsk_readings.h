// Joining the readings of one HSK word. The list gives a word's second reading (得 de and 得 děi,
// 还 hái and 还 huán) as an entry of its own, while a deck holds one card per word: the readings
// a level gives for one word become one entry, so that each reaches the learner.
//
// Pure function; safe to call from any thread.
#pragma once

#include <vector>

#include "decks_data/deck_entries.h"

namespace talmo::seed {

// Returns the entries in list order with every later entry of a level and word folded into the
// first one, which keeps its place, its media and its level:
// - `pinyin`: the distinct readings in list order joined by ", " ("de, děi");
// - `tone_marks`: the marks of those readings joined by " " (one mark per blank-separated part of
//   `pinyin`, as the tone colouring counts them);
// - `meaning_vi`: the entries' meanings joined by "; ", each led by its reading and ": " when the
//   readings differ ("de: ...; děi: ...");
// - `example`: the entries' sentences one after the other.
// Absent or empty values are left out; a value no entry gives stays absent.
std::vector<decks_data::ChineseEntry> join_readings(std::vector<decks_data::ChineseEntry> entries);

}  // namespace talmo::seed
