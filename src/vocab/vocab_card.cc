/*
 * Writes the two card types as JSON objects, field by field, under keys spelled like the fields.
 * The JSON library picks the overload by the card's type.
 */
#include "vocab/vocab_card.h"

namespace talmo::vocab {
void to_json(Json& json, const VocabCard& card) {
  // Replaces whatever `json` held before, so no old keys remain.
  json = Json::object();
  json["id"] = card.id;
  json["word"] = card.word;
  json["meaning"] = card.meaning;
  json["example"] = card.example;
  json["example_vi"] = card.example_vi;
  json["phon_br"] = card.phon_br;
  json["phon_n_am"] = card.phon_n_am;
  json["pos"] = card.pos;
  json["uk_audio"] = card.uk_audio;
  json["us_audio"] = card.us_audio;
  json["image"] = card.image;
  json["pinyin"] = card.pinyin;
  json["tone_marks"] = card.tone_marks;
  json["deck_id"] = card.deck_id;
  json["due_date"] = card.due_date;
  json["reps"] = card.reps;
  json["lapses"] = card.lapses;
  json["mastered_at"] = card.mastered_at;
}

// A shorter set of keys than for VocabCard, with state and learning_step added. `answered` is not
// written: it serves the page's reviewed count.
void to_json(Json& json, const MyVocabCard& card) {
  json = Json::object();
  json["id"] = card.id;
  json["word"] = card.word;
  json["meaning"] = card.meaning;
  json["due_date"] = card.due_date;
  json["state"] = card.state;
  json["learning_step"] = card.learning_step;
  json["mastered_at"] = card.mastered_at;
  json["reps"] = card.reps;
  json["pinyin"] = card.pinyin;
  json["tone_marks"] = card.tone_marks;
}

}  // namespace talmo::vocab
