#include "seed/phonetics_repair.h"

#include <string>
#include <utility>

#include "db/query.h"
#include "decks_data/deck_lists.h"
#include "seed/sync_marking.h"
#include "time/format.h"

namespace talmo::seed {
namespace {

// Answered from the index of cards lacking a British transcription, whose condition this repeats:
// with any other condition it reads every CEFR card at every start.
constexpr std::string_view kCefrCardLacksPhonetics =
    "SELECT EXISTS(SELECT 1 FROM vocab_cards WHERE deck_id IN "
    "(SELECT id FROM decks WHERE level IN ('A1', 'A2', 'B1', 'B2', 'C1')) "
    "AND (phon_br IS NULL OR phon_br = ''))";

// Only rows the update really changes are touched, so that only those are marked for upload.
const std::string& fill_missing_sql() {
  static const std::string sql =
      "UPDATE vocab_cards SET phon_br = COALESCE(NULLIF(phon_br, ''), ?2), "
      "phon_n_am = COALESCE(NULLIF(phon_n_am, ''), ?3), " +
      std::string(kMarkUserCardChanged) +
      " WHERE word = ?4 AND (COALESCE(NULLIF(phon_br, ''), ?2) IS NOT phon_br "
      "OR COALESCE(NULLIF(phon_n_am, ''), ?3) IS NOT phon_n_am)";
  return sql;
}

}  // namespace

Status repair_cefr_phonetics(db::Connection& connection, std::string_view oxford_json,
                             const Clock& clock) {
  auto needed = db::query_integer(connection, kCefrCardLacksPhonetics);
  if (!needed) return std::move(needed).error();
  if (*needed == 0) return {};

  auto entries = decks_data::parse_oxford_list(oxford_json, "Failed to parse oxford JSON: ");
  if (!entries) return std::move(entries).error();

  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto fill = connection.prepare(fill_missing_sql());
  if (!fill) return std::move(fill).error();
  const std::string now = format_timestamp_millis(clock.now());
  for (const decks_data::OxfordEntry& entry : *entries) {
    if (entry.phon_br.empty() && entry.phon_n_am.empty()) continue;
    fill->reset();
    Status filled = fill->bind_all(now, entry.phon_br, entry.phon_n_am, entry.word);
    if (filled) filled = fill->run();
    if (!filled) return filled;
  }
  return transaction->commit();
}

}  // namespace talmo::seed
