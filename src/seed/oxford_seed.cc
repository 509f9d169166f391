/*
 * Seeds the CEFR decks when they hold no card, then runs two statements on the Starter deck
 * whether or not it seeded. The seeding parses the list before it opens a transaction, so a bad
 * list changes nothing, and commits cards, filled phonetics and the switched-off decks together.
 * The Starter statements come after that commit because they read the A1 cards. `read_cefr_cards`
 * builds its cards with the same `oxford_card`, but writes nothing.
 */
#include "seed/oxford_seed.h"

#include <array>
#include <string>
#include <utility>

#include "db/query.h"
#include "decks_data/deck_lists.h"
#include "seed/seed_card.h"
#include "seed/sync_marking.h"
#include "time/format.h"

namespace talmo::seed {
namespace {

constexpr std::int64_t kMyWordsDeckId = 6;

constexpr std::string_view kOxfordFailure = "Failed to parse oxford JSON: ";

// Finds the decks by level, while inserting uses the fixed ids 1 to 5, so both must name the same
// decks; otherwise the count would stay zero and the list would be seeded again at the next start.
// Cards sent to deck 6 do not count here.
constexpr std::string_view kCountCefrCards =
    "SELECT COUNT(*) FROM vocab_cards WHERE deck_id IN "
    "(SELECT id FROM decks WHERE level IN ('A1', 'A2', 'B1', 'B2', 'C1'))";

constexpr std::string_view kDeactivateCefrDecks =
    "UPDATE decks SET is_active = 0 WHERE level IN ('A1', 'A2', 'B1', 'B2', 'C1')";

// Values a card already has are kept: a user's own transcription is never replaced.
const std::string& fill_phonetics_sql() {
  // Built once, on the first call, and handed out by reference. ?1 is bound to the time but does
  // not appear in the text written here: it is left to the spliced fragment, so the other
  // parameters start at ?2. The WHERE clause passes over cards that have all three values, which
  // keeps them from being marked as changed.
  static const std::string sql =
      "UPDATE vocab_cards SET phon_br = COALESCE(phon_br, ?2), "
      "phon_n_am = COALESCE(phon_n_am, ?3), pos = COALESCE(pos, ?4), " +
      std::string(kMarkUserCardChanged) +
      " WHERE word = ?5 AND (phon_br IS NULL OR phon_n_am IS NULL OR pos IS NULL)";
  return sql;
}

// Words the Starter deck holds are left out before inserting: an ignored insert would still use
// up an id, at every start. Each word is looked up by its (word, deck) key: a NOT IN list of the
// deck's words would be built again for every row, 20 ms of every start.
constexpr std::string_view kCopyStarter =
    "INSERT OR IGNORE INTO vocab_cards "
    "(word, meaning, example, example_vi, phon_br, phon_n_am, pos, deck_id) "
    "SELECT word, meaning, example, example_vi, phon_br, phon_n_am, pos, starter_id FROM "
    "(SELECT v.*, (SELECT MIN(id) FROM decks WHERE level = 'starter') AS starter_id "
    "FROM vocab_cards v WHERE v.deck_id IN (SELECT id FROM decks WHERE level = 'A1') "
    "AND TRIM(v.word) != '' AND TRIM(v.meaning) != '' ORDER BY v.word ASC LIMIT 300) AS source "
    "WHERE NOT EXISTS (SELECT 1 FROM vocab_cards held "
    "WHERE held.word = source.word AND held.deck_id = source.starter_id)";

// Where several A1 cards share the word, the one with the lowest id supplies the value. Without a
// twin the subquery gives NULL and the column stays NULL, so such a card is looked at again at the
// next start. The part of speech is not filled here.
constexpr std::string_view kStarterPhonetics =
    "UPDATE vocab_cards SET "
    "phon_br = COALESCE(phon_br, (SELECT a1.phon_br FROM vocab_cards a1 WHERE a1.word = "
    "vocab_cards.word AND a1.deck_id IN (SELECT id FROM decks WHERE level = 'A1') "
    "ORDER BY a1.id LIMIT 1)), "
    "phon_n_am = COALESCE(phon_n_am, (SELECT a1.phon_n_am FROM vocab_cards a1 WHERE a1.word = "
    "vocab_cards.word AND a1.deck_id IN (SELECT id FROM decks WHERE level = 'A1') "
    "ORDER BY a1.id LIMIT 1)) "
    "WHERE deck_id IN (SELECT id FROM decks WHERE level = 'starter') "
    "AND (phon_br IS NULL OR phon_n_am IS NULL)";

SeedCard oxford_card(decks_data::OxfordEntry& entry) {
  // The Vietnamese meaning wins, then the other one, then an empty string. Only absence moves on
  // to the next choice: a `meaning_vi` that is present but empty is kept. `meaning` is moved out
  // in either case, so the entry's texts must not be read after this call.
  std::string meaning = std::move(entry.meaning_vi).value_or(std::move(entry.meaning).value_or(""));
  return SeedCard{.word = std::move(entry.word),
                  .meaning = std::move(meaning),
                  .example = std::move(entry.example),
                  .example_vi = std::move(entry.example_vi),
                  .phon_br = std::move(entry.phon_br),
                  .phon_n_am = std::move(entry.phon_n_am),
                  .pos = std::move(entry.type)};
}

std::string upper_ascii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

Status seed_cefr_decks(db::Connection& connection, std::string_view oxford_json,
                       const Clock& clock) {
  auto entries = decks_data::parse_oxford_list(oxford_json, kOxfordFailure);
  if (!entries) return std::move(entries).error();

  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto inserter = CardInserter::prepare(connection);
  if (!inserter) return std::move(inserter).error();
  auto fill = connection.prepare(fill_phonetics_sql());
  if (!fill) return std::move(fill).error();
  // One time for the whole run, so every card filled here carries the same stamp.
  const std::string now = format_timestamp_millis(clock.now());

  for (decks_data::OxfordEntry& entry : *entries) {
    const std::int64_t deck_id = oxford_deck_id(entry.cefr);
    const SeedCard card = oxford_card(entry);
    auto inserted = inserter->insert(card, deck_id);
    if (!inserted) return std::move(inserted).error();
    // False means the insert added no card, so the entry's values go to cards that exist already.
    // The update matches by word alone and reaches every deck, not just `deck_id`.
    if (*inserted) continue;
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    fill->reset();
    Status filled = fill->bind_all(now, card.phon_br, card.phon_n_am, card.pos, card.word);
    if (filled) filled = fill->run();
    if (!filled) return filled;
  }
  // Switched off with the seeding, so a start that fails in between cannot leave them on.
  if (Status off = connection.execute(kDeactivateCefrDecks); !off) return off;
  return transaction->commit();
}

}  // namespace

std::int64_t oxford_deck_id(std::string_view cefr) {
  constexpr std::array<std::string_view, 5> kCefrLevels = {"A1", "A2", "B1", "B2", "C1"};
  const std::string upper = upper_ascii(cefr);
  // The position gives the id: "b1" becomes "B1", found at index 2, so deck 3. Reordering the
  // array would send cards to other decks.
  for (std::size_t i = 0; i < kCefrLevels.size(); ++i) {
    if (kCefrLevels[i] == upper) return static_cast<std::int64_t>(i) + 1;
  }
  return kMyWordsDeckId;
}

Result<std::vector<LevelledCard>> read_cefr_cards(std::string_view oxford_json) {
  // The reader is called at once, so its view of `oxford_json` does not outlive the caller's text.
  return list_reader(oxford_json, kOxfordFailure, decks_data::parse_oxford_list,
                     [](decks_data::OxfordEntry& entry) {
                       std::string level = upper_ascii(entry.cefr);
                       return LevelledCard{std::move(level), oxford_card(entry)};
                     })();
}

Status seed_oxford_if_empty(db::Connection& connection, std::string_view oxford_json,
                            const Clock& clock) {
  auto existing = db::query_integer(connection, kCountCefrCards);
  if (!existing) return std::move(existing).error();
  if (*existing == 0) {
    if (Status seeded = seed_cefr_decks(connection, oxford_json, clock); !seeded) return seeded;
  }
  // Runs outside the seeding transaction: a failure here leaves the seeded decks in place, and the
  // next start tries the copy again.
  if (Status copied = connection.execute(kCopyStarter); !copied) return copied;
  return connection.execute(kStarterPhonetics);
}

}  // namespace talmo::seed
