/*
 * Turns session replies and card previews into the JSON the web interface reads. The variant
 * overload visits the reply it holds and hands it to the matching to_tagged_json, which starts an
 * object with "type" and then adds the fields in their documented order. Session replies convert
 * their cards through the preview overload.
 */
#include "feeding/session_records.h"

namespace talmo::feeding {
namespace {

Json tagged(std::string_view type) { return Json{{"type", type}}; }

Json to_tagged_json(const DueReviewSession& session) {
  Json json = tagged(kDueReviewType);
  json["session_id"] = session.session_id;
  json["cards"] = session.cards;
  return json;
}

Json to_tagged_json(const PracticeSession& session) {
  Json json = tagged(kPracticeType);
  json["session_id"] = session.session_id;
  json["cards"] = session.cards;
  json["reason"] = session.reason;
  return json;
}

Json to_tagged_json(const EmptyVocab& reply) {
  Json json = tagged("empty_vocab");
  json["message"] = reply.message;
  return json;
}

Json to_tagged_json(const NoCardsDue& reply) {
  Json json = tagged("no_cards_due");
  // An absent date is written as null, so the key is present in either case.
  json["next_due_at"] = reply.next_due_at;
  json["cap_exhausted"] = reply.cap_exhausted;
  return json;
}

Json to_tagged_json(const AllMastered& reply) {
  Json json = tagged("all_mastered");
  json["total_mastered"] = reply.total_mastered;
  json["next_due_at"] = reply.next_due_at;
  return json;
}

}  // namespace

void to_json(Json& json, const FeedingCardPreview& card) {
  json = Json{{"session_item_id", card.session_item_id},
              {"card_id", card.card_id},
              {"word", card.word},
              {"meaning", card.meaning},
              {"example", card.example},
              {"example_vi", card.example_vi},
              {"due_date", card.due_date},
              {"reps", card.reps},
              {"lapses", card.lapses},
              {"phon_br", card.phon_br},
              {"phon_n_am", card.phon_n_am},
              {"pos", card.pos},
              {"uk_audio", card.uk_audio},
              {"us_audio", card.us_audio},
              {"image", card.image},
              {"pinyin", card.pinyin},
              {"tone_marks", card.tone_marks}};
}

void to_json(Json& json, const FeedingSessionResponse& response) {
  // Overload resolution picks the function for the held type, so a new alternative in
  // FeedingSessionResponse does not compile until it has its own to_tagged_json.
  json = std::visit([](const auto& reply) { return to_tagged_json(reply); }, response);
}

}  // namespace talmo::feeding
