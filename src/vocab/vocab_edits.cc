/*
 * Adds, rewrites and deletes single cards. Adding and updating normalize the texts and check them
 * before a connection is taken, so a refused text never reaches the database. Adding and deleting
 * run several statements in a transaction that is committed only at the end, whereas an update is
 * a single statement. Whether an update or a deletion found its card is read from the number of
 * changed rows.
 */
#include "vocab/vocab_edits.h"

#include "db/query.h"
#include "db/sqlite.h"
#include "time/format.h"
#include "vocab/card_insert.h"
#include "vocab/card_texts.h"
#include "vocab/vocab_card_query.h"

namespace talmo::vocab {
namespace {

// Only live cards are edited: a tombstone keeps the time of its deletion for the sync service.
// A word the deck already holds leaves the row as it was (OR IGNORE), which is then told apart
// from a missing card.
constexpr std::string_view kUpdateCard =
    "UPDATE OR IGNORE vocab_cards SET word = ?1, meaning = ?2, example = ?3, "
    "client_updated_at = ?4, sync_dirty = 1 WHERE id = ?5 AND deleted_at IS NULL";

constexpr std::string_view kLiveCardExists =
    "SELECT EXISTS(SELECT 1 FROM vocab_cards WHERE id = ?1 AND deleted_at IS NULL)";

// ?1 fills both time columns, so the deletion time and the change time are equal. The deleted_at
// test makes a second deletion match no row, which keeps the time of the first.
constexpr std::string_view kMarkDeleted =
    "UPDATE vocab_cards SET deleted_at = ?1, client_updated_at = ?1, sync_dirty = 1 "
    "WHERE id = ?2 AND deleted_at IS NULL";

constexpr std::string_view kDeleteSchedule = "DELETE FROM srs_state WHERE card_id = ?1";

// The reason the card's texts are refused, or nothing when they may be stored.
std::optional<std::string> refusal(const NewCard& card) {
  // The texts arrive normalized, so a word made only of blanks is already empty here.
  if (card.word.empty() || card.meaning.empty()) return "word and meaning are required";
  // All the checks run while this list is built, and the first reason in list order wins. A word
  // that fails both its length check and its character check is therefore reported as too long.
  for (auto reason :
       {too_long("word", card.word, kMaxWordChars),
        too_long("meaning", card.meaning, kMaxMeaningChars),
        too_long("example", card.example, kMaxExampleChars),
        too_long("phonBr", card.phon_br, kMaxPhoneticsChars),
        too_long("phonNAm", card.phon_n_am, kMaxPhoneticsChars),
        too_long("pos", card.pos, kMaxPosChars),
        too_long("pinyin", card.pinyin, kMaxPhoneticsChars), unsafe_character("word", card.word),
        unsafe_character("meaning", card.meaning), unsafe_character("example", card.example)}) {
    if (reason) return reason;
  }
  return std::nullopt;
}

// Each early return leaves the transaction uncommitted, which is how a failure at any step writes
// nothing.
Result<std::int64_t> insert_new_card(db::Connection& connection, const Clock& clock,
                                     const AddVocabArgs& args, const NewCard& card) {
  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto inserter = CardInserter::prepare(connection);
  if (!inserter) return std::move(inserter).error();
  auto builtin = deck_is_builtin(connection, args.deck_id);
  if (!builtin) return std::move(builtin).error();
  // One clock reading serves both ways of storing the card. The insert gets it as text in whole
  // seconds, the revival gets the full time and so can keep the milliseconds.
  const auto now = clock.now();
  auto id = inserter->insert(args.deck_id, *builtin, card, format_timestamp(now));
  if (!id) return std::move(id).error();
  // A failed result was a database error; a good result holding no id means that the row was not
  // inserted. Either a deleted card holds the word and is brought back, or the word is a
  // duplicate.
  if (!*id) {
    auto revived = revive_deleted_card(connection, args.deck_id, card, now);
    if (!revived) return std::move(revived).error();
    if (!*revived) return AppError::duplicate_word(card.word);
    *id = *revived;
  }
  if (Status committed = transaction->commit(); !committed) return committed.error();
  // The first star opens the result and the second the optional id, which by now comes from the
  // insert or from the revival.
  return **id;
}

}  // namespace

Result<VocabCard> add_vocab(db::DbPool& pool, const Clock& clock, const AddVocabArgs& args) {
  const NewCard& sent = args.card;
  // The fields are filled by position, so these lines must follow the field order of NewCard.
  const NewCard card{normalize_text(sent.word),
                     normalize_text(sent.meaning),
                     normalize_optional_text(sent.example),
                     normalize_optional_text(sent.phon_br),
                     normalize_optional_text(sent.phon_n_am),
                     normalize_optional_text(sent.pos),
                     normalize_optional_text(sent.pinyin)};
  if (auto reason = refusal(card)) return AppError::invalid_input(std::move(*reason));
  // The lambda ends the life of its connection before the next one is acquired below, so a call
  // holds one connection at a time and cannot wait on itself in a small pool.
  Result<std::int64_t> id = [&]() -> Result<std::int64_t> {
    auto connection = pool.acquire();
    if (!connection) return std::move(connection).error();
    return insert_new_card(**connection, clock, args, card);
  }();
  if (!id) return std::move(id).error();

  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  // The card is read back after the commit, so the caller gets the stored row with its scheduling
  // values instead of an echo of the arguments.
  return read_card(**connection, *id);
}

Status update_vocab(db::DbPool& pool, const Clock& clock, const UpdateVocabArgs& args) {
  const NewCard card{normalize_text(args.word), normalize_text(args.meaning),
                     normalize_optional_text(args.example)};
  if (auto reason = refusal(card)) return AppError::invalid_input(std::move(*reason));
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto changed =
      db::run_counting_changes(**connection, kUpdateCard, card.word, card.meaning, card.example,
                               format_timestamp_millis(clock.now()), args.card_id);
  if (!changed) return std::move(changed).error();
  // SQLite counts a matched row as changed even when the new values equal the old ones, so saving
  // a card without edits succeeds here.
  if (*changed != 0) return {};
  // No changed row has two possible causes: no live card has this id, or OR IGNORE skipped a word
  // the deck already holds. This query tells them apart.
  auto live = db::query_integer(**connection, kLiveCardExists, args.card_id);
  if (!live) return std::move(live).error();
  if (*live == 0) return AppError::card_not_found(args.card_id);
  return AppError::duplicate_word(card.word);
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
  // The number of removed rows is not looked at, so a card without a scheduling row can be deleted
  // too.
  auto unscheduled = db::run_counting_changes(**connection, kDeleteSchedule, card_id);
  if (!unscheduled) return std::move(unscheduled).error();
  return transaction->commit();
}

}  // namespace talmo::vocab
