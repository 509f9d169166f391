// What a start-up repair writes when it changes a card that the user can sync: cards of user decks
// (any deck that is not built-in, or no deck row at all) are pushed when `sync_dirty` is 1, with
// `client_updated_at` as their change time. Built-in cards are never pushed and keep both columns.
#pragma once

#include <string_view>

namespace talmo::seed {

// SET items that mark a changed user card for upload; ?1 is the change time as
// format_timestamp_millis writes it.
inline constexpr std::string_view kMarkUserCardChanged =
    "sync_dirty = CASE WHEN deck_id IN (SELECT id FROM decks WHERE is_builtin = 1) "
    "THEN sync_dirty ELSE 1 END, "
    "client_updated_at = CASE WHEN deck_id IN (SELECT id FROM decks WHERE is_builtin = 1) "
    "THEN client_updated_at ELSE ?1 END";

}  // namespace talmo::seed
