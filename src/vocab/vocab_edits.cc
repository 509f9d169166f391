#include "vocab/vocab_edits.h"

#include "db/query.h"
#include "db/sqlite.h"
#include "text/unicode_white_space.h"
#include "time/format.h"
#include "vocab/card_insert.h"
#include "vocab/vocab_card_query.h"

namespace talmo::vocab {
namespace {

// Only live cards are edited: a tombstone keeps the time of its deletion for the sync service.
constexpr std::string_view kUpdateCard =
    "UPDATE vocab_cards SET word = ?1, meaning = ?2, example = ?3, client_updated_at = ?4, "
    "sync_dirty = 1 WHERE id = ?5 AND deleted_at IS NULL";

constexpr std::string_view kMarkDeleted =
    "UPDATE vocab_cards SET deleted_at = ?1, client_updated_at = ?1, sync_dirty = 1 "
    "WHERE id = ?2 AND deleted_at IS NULL";

constexpr std::string_view kDeleteSchedule = "DELETE FROM srs_state WHERE card_id = ?1";

std::string trimmed(std::string_view text) {
  return std::string(text::trim_unicode_white_space(text));
}

std::optional<std::string> trimmed_optional(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string value = trimmed(*text);
  if (value.empty()) return std::nullopt;
  return value;
}

Result<std::int64_t> insert_new_card(db::Connection& connection, const Clock& clock,
                                     const AddVocabArgs& args, const NewCard& card) {
  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto inserter = CardInserter::prepare(connection);
  if (!inserter) return std::move(inserter).error();
  auto builtin = deck_is_builtin(connection, args.deck_id);
  if (!builtin) return std::move(builtin).error();
  auto id = inserter->insert(args.deck_id, *builtin, card, format_timestamp(clock.now()));
  if (!id) return std::move(id).error();
  if (!*id) return AppError::duplicate_word(card.word);
  if (Status committed = transaction->commit(); !committed) return committed.error();
  return **id;
}

}  // namespace

Result<VocabCard> add_vocab(db::DbPool& pool, const Clock& clock, const AddVocabArgs& args) {
  const NewCard& sent = args.card;
  const NewCard card{trimmed(sent.word),
                     trimmed(sent.meaning),
                     trimmed_optional(sent.example),
                     trimmed_optional(sent.phon_br),
                     trimmed_optional(sent.phon_n_am),
                     trimmed_optional(sent.pos)};
  if (card.word.empty() || card.meaning.empty()) {
    return AppError::invalid_input("word and meaning are required");
  }
  Result<std::int64_t> id = [&]() -> Result<std::int64_t> {
    auto connection = pool.acquire();
    if (!connection) return std::move(connection).error();
    return insert_new_card(**connection, clock, args, card);
  }();
  if (!id) return std::move(id).error();

  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  return read_card(**connection, *id);
}

Status update_vocab(db::DbPool& pool, const Clock& clock, const UpdateVocabArgs& args) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto changed =
      db::run_counting_changes(**connection, kUpdateCard, args.word, args.meaning, args.example,
                               format_timestamp_millis(clock.now()), args.card_id);
  if (!changed) return std::move(changed).error();
  if (*changed == 0) return AppError::card_not_found(args.card_id);
  return {};
}

Status delete_vocab(db::DbPool& pool, const Clock& clock, std::int64_t card_id) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto transaction = db::Transaction::begin(**connection);
  if (!transaction) return std::move(transaction).error();
  auto marked = db::run_counting_changes(**connection, kMarkDeleted,
                                         format_timestamp_millis(clock.now()), card_id);
  if (!marked) return std::move(marked).error();
  if (*marked == 0) return AppError::card_not_found(card_id);
  auto unscheduled = db::run_counting_changes(**connection, kDeleteSchedule, card_id);
  if (!unscheduled) return std::move(unscheduled).error();
  return transaction->commit();
}

}  // namespace talmo::vocab
