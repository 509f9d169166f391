#include "import/vocab_import.h"

#include "import/csv_import.h"
#include "import/xlsx_import.h"
#include "time/format.h"
#include "vocab/card_insert.h"

namespace talmo::import {

Result<std::int64_t> insert_vocab_row(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                      const std::vector<ImportRow>& rows) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto transaction = db::Transaction::begin(**connection);
  if (!transaction) return std::move(transaction).error();
  auto builtin = vocab::deck_is_builtin(**connection, deck_id);
  if (!builtin) return std::move(builtin).error();
  auto inserter = vocab::CardInserter::prepare(**connection);
  if (!inserter) return std::move(inserter).error();

  const std::string now = format_timestamp(clock.now());
  std::int64_t added = 0;
  vocab::NewCard card;
  for (const ImportRow& row : rows) {
    card.word = row.word;
    card.meaning = row.meaning;
    card.example = row.example;
    auto id = inserter->insert(deck_id, *builtin, card, now);
    if (!id) return std::move(id).error();
    if (*id) ++added;
  }
  if (Status committed = transaction->commit(); !committed) return committed.error();
  return added;
}

Result<std::int64_t> import_vocab_csv(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                      std::string_view csv_content) {
  auto rows = parse_vocab_csv(csv_content);
  if (!rows) return std::move(rows).error();
  return insert_vocab_row(pool, clock, deck_id, *rows);
}

Result<std::int64_t> import_vocab_xlsx(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                       std::span<const std::uint8_t> bytes) {
  auto rows = parse_vocab_xlsx(bytes);
  if (!rows) return std::move(rows).error();
  return insert_vocab_row(pool, clock, deck_id, *rows);
}

}  // namespace talmo::import
