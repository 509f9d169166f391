// The entry records of the four built-in word lists (CEFR, topic, TOEIC, HSK). Plain values as the
// lists give them: no trimming or normalisation. An absent optional value (missing key or null) is
// std::nullopt and stays distinct from the empty text. Value types, safe to copy between threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talmo::decks_data {

// One entry of the CEFR list. `meaning` stands in for `meaning_vi` when that is absent.
struct OxfordEntry {
  std::string word;
  std::string type;  // part of speech, stored as the card's `pos`
  std::string cefr;  // "a1" .. "c1" as stored; any other value belongs to "My Words"
  std::string phon_br;
  std::string phon_n_am;
  std::optional<std::string> meaning;
  std::optional<std::string> meaning_vi;
  std::optional<std::string> example;
  std::optional<std::string> example_vi;
};

// One entry of the topic list; `topic` is the slug after "topic_" in the deck's level.
struct TopicEntry {
  std::string topic;
  std::string word;
  std::optional<std::string> type;
  std::optional<std::string> phon_br;
  std::optional<std::string> phon_n_am;
  std::optional<std::string> definition;  // stands in for `meaning_vi` when that is absent
  std::optional<std::string> meaning_vi;
  std::optional<std::string> example;
  std::optional<std::string> example_vi;
};

// One entry of the TOEIC list; `band` is the number after "toeic_" in the deck's level.
struct ToeicEntry {
  std::string word;
  std::int64_t band = 0;
  std::optional<std::string> pos;
  std::optional<std::string> phon_br;
  std::optional<std::string> phon_n_am;
  std::optional<std::string> meaning_vi;
  std::optional<std::string> example;
  std::optional<std::string> example_vi;
};

// One entry of the HSK list; `level` ("hsk1" .. "hsk6") follows "chinese_" in the deck's level.
struct ChineseEntry {
  std::string level;
  std::string word;
  std::optional<std::string> meaning_vi;
  std::optional<std::string> pinyin;
  std::optional<std::string> tone_marks;
  std::optional<std::string> us_audio;
  std::optional<std::string> image;
  std::optional<std::string> example;
};

}  // namespace talmo::decks_data
