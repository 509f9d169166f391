/*
 * Reads card records by running one shared column list with three different filters and turning
 * each row into a record by column position. The select list and the row reader must change
 * together, because the reader's indexes 0 to 17 are the order of the selected columns. The two
 * list reads hand the row reader to a collecting helper, while the read by id steps its statement
 * itself, so that it can tell a missing row from a failed step.
 */
#include "vocab/vocab_card_query.h"

#include "db/query.h"

namespace talmo::vocab {
namespace {

// The LEFT JOIN keeps a card that has no scheduling row. COALESCE turns the NULLs of such a card
// into '' for the due date and 0 for the counts, while mastered_at stays NULL and is read as
// absent.
#define TALMO_SELECT_VOCAB_CARD                                                              \
  "SELECT v.id, v.word, v.meaning, v.example, v.example_vi, v.phon_br, v.phon_n_am, v.pos, " \
  "v.uk_audio, v.us_audio, v.image, v.pinyin, v.tone_marks, v.deck_id, "                     \
  "COALESCE(s.due_date, '') AS due_date, COALESCE(s.reps, 0) AS reps, "                      \
  "COALESCE(s.lapses, 0) AS lapses, s.mastered_at AS mastered_at "                           \
  "FROM vocab_cards v LEFT JOIN srs_state s ON s.card_id = v.id "

constexpr std::string_view kLiveCards =
    TALMO_SELECT_VOCAB_CARD "WHERE v.deleted_at IS NULL ORDER BY v.word ASC";
constexpr std::string_view kLiveDeckCards =
    TALMO_SELECT_VOCAB_CARD "WHERE v.deleted_at IS NULL AND v.deck_id = ?1 ORDER BY v.word ASC";
constexpr std::string_view kCardById = TALMO_SELECT_VOCAB_CARD "WHERE v.id = ?1";

#undef TALMO_SELECT_VOCAB_CARD

}  // namespace

Result<VocabCard> card_from_row(const db::Statement& row) {
  const std::optional<std::int64_t> id = row.column_optional_int64(0);
  if (!id) return AppError::invalid_input("vocab row is missing card id");
  return VocabCard{
      .id = *id,
      .word = row.column_text(1),
      .meaning = row.column_text(2),
      .example = row.column_optional_text(3),
      .example_vi = row.column_optional_text(4),
      .phon_br = row.column_optional_text(5),
      .phon_n_am = row.column_optional_text(6),
      .pos = row.column_optional_text(7),
      .uk_audio = row.column_optional_text(8),
      .us_audio = row.column_optional_text(9),
      .image = row.column_optional_text(10),
      .pinyin = row.column_optional_text(11),
      .tone_marks = row.column_optional_text(12),
      .deck_id = row.column_int64(13),
      .due_date = row.column_text(14),
      .reps = row.column_int64(15),
      .lapses = row.column_int64(16),
      .mastered_at = row.column_optional_text(17),
  };
}

Result<std::vector<VocabCard>> read_live_cards(db::Connection& connection) {
  auto query = connection.prepare(kLiveCards);
  if (!query) return std::move(query).error();
  return db::collect_rows<VocabCard>(*query, card_from_row);
}

Result<std::vector<VocabCard>> read_live_deck_cards(db::Connection& connection,
                                                    std::int64_t deck_id) {
  auto query = connection.prepare(kLiveDeckCards);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind(1, deck_id); !bound) return bound.error();
  return db::collect_rows<VocabCard>(*query, card_from_row);
}

Result<VocabCard> read_card(db::Connection& connection, std::int64_t card_id) {
  auto query = connection.prepare(kCardById);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind(1, card_id); !bound) return bound.error();
  auto row = query->step();
  if (!row) return std::move(row).error();
  // A step that succeeds without a row means that no card has this id. The columns may be read
  // only after this check, since before it there may be no current row.
  if (!*row) return AppError::card_not_found(card_id);
  return card_from_row(*query);
}

}  // namespace talmo::vocab
