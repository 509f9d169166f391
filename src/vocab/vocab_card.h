// The card records sent to the web interface: VocabCard (a card with four values of its
// scheduling row) and MyVocabCard (the short card of the learner's own lists). Plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/json.h"

namespace talmo::vocab {

struct VocabCard {
  std::int64_t id = 0;
  std::string word{};
  std::string meaning{};
  std::optional<std::string> example{};
  std::optional<std::string> example_vi{};
  std::optional<std::string> phon_br{};
  std::optional<std::string> phon_n_am{};
  std::optional<std::string> pos{};
  std::optional<std::string> uk_audio{};
  std::optional<std::string> us_audio{};
  std::optional<std::string> image{};
  std::optional<std::string> pinyin{};
  std::optional<std::string> tone_marks{};
  std::int64_t deck_id = 0;
  std::string due_date{};  // "" when the card has no scheduling row
  std::int64_t reps = 0;
  std::int64_t lapses = 0;
  std::optional<std::string> mastered_at{};

  bool operator==(const VocabCard&) const = default;
};

struct MyVocabCard {
  std::int64_t id = 0;
  std::string word{};
  std::string meaning{};
  std::string due_date{};
  std::int64_t state = 0;  // 0 new, 1 learning, 2 review, 3 relearning
  std::int64_t learning_step = 0;
  std::optional<std::string> mastered_at{};
  std::int64_t reps = 0;
  std::optional<std::string> pinyin{};  // a Chinese word's reading, drawn under it
  std::optional<std::string> tone_marks{};
  bool answered = false;  // answered at least once, in its learning steps too; not sent

  bool operator==(const MyVocabCard&) const = default;
};

// All 18 fields in their fixed order; absent values as null. Found by nlohmann through ADL.
void to_json(Json& json, const VocabCard& card);
// All 10 fields in their fixed order (mastered_at before reps, the reading last).
void to_json(Json& json, const MyVocabCard& card);

}  // namespace talmo::vocab
