// User cards in sync: the query of cards whose content awaits upload, clearing their marks, and
// the merge of a card pulled from the service (last writer wins on client_updated_at). Same
// thread rules as the connection passed in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "db/sqlite.h"
#include "error/result.h"
#include "sync/records.h"

namespace talmo::sync {

// The deck that pulled cards new to this device go into ("My Words").
inline constexpr std::int64_t kPulledCardDeckId = 6;

// The id of the live card with `card_uid`; nothing for an unknown uid or a tombstone.
// Errors: Database.
Result<std::optional<std::int64_t>> live_card_id(db::Connection& connection,
                                                 std::string_view card_uid);

struct DirtyCard {
  std::int64_t id = 0;
  SyncCard card;  // card.client_updated_at is the version read
};

// Returns at most `limit` user cards (uid and change time set, deck not built in) marked for
// upload, by id. Errors: Database.
Result<std::vector<DirtyCard>> read_dirty_cards(db::Connection& connection, std::int64_t limit);

// Clears the upload mark of each card still at the version read, in one transaction; a card
// edited since keeps its mark. Errors: Database (nothing cleared).
Status clear_card_marks(db::Connection& connection, const std::vector<DirtyCard>& cards);

// What a merge did to the local card.
enum class MergeEffect {
  kKept,          // the local version won, or a tombstone of a card unknown here
  kUpdated,       // a live card's content replaced
  kDeleted,       // a live card turned into a tombstone
  kInserted,      // a card new to this device
  kRevived,       // a tombstone brought back by a newer live version
  kWordConflict,  // new here, but the deck already holds its word under another uid
  kBuiltIn,       // the uid is a built-in card's, which no pushed record can stand for
};

// Merges one pulled card in its own transaction. Errors: Database (the card stays as it was).
Result<MergeEffect> merge_pulled_card(db::Connection& connection, const PulledCard& card);

}  // namespace talmo::sync
