// The steps that the database start-up runs after the migrations: seeding of the built-in decks and
// the start-up repairs. Each is safe to repeat, so a start that failed half-way is simply retried
// at the next start.
//
// Thread rules: the steps run one after another during start-up, before any other user of the pool.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "db/pool.h"
#include "error/result.h"

namespace talmo::db {

struct StartupStep {
  std::string_view name;
  // Runs the step to completion. A failure ends the start-up with that error; a step whose
  // failures must not stop the start-up (the card UID backfill) logs them and succeeds.
  std::function<Status(DbPool&)> run;
};

// The start-up steps in their fixed order: upgrade_builtin_decks, seed_oxford_if_empty,
// seed_topics_if_empty, seed_toeic_if_empty, seed_chinese_if_empty, refresh_chinese_examples,
// repair_cefr_phonetics, backfill_example_vi, mend_stored_figures, backfill_card_uids, then
// release_deck_lists (the built-in lists' pages leave memory: only a first start reads them). This
// is where they are listed.
std::vector<StartupStep> startup_steps();

}  // namespace talmo::db
