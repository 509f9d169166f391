// The start-up steps that follow the migrations, in their fixed order, for open_database:
// upgrade_builtin_decks, seed_oxford_if_empty, seed_topics_if_empty, seed_toeic_if_empty,
// seed_chinese_if_empty, refresh_chinese_examples, repair_cefr_phonetics, backfill_example_vi,
// mend_stored_figures, backfill_card_uids. Each borrows one connection from the pool for its run
// and is safe to repeat.
//
// Thread rules: the steps run one after another during start-up, before any other user of the pool.
#pragma once

#include <vector>

#include "db/startup_steps.h"
#include "decks_data/embedded_lists.h"
#include "time/clock.h"

namespace talmo::seed {

// The steps over `lists` (the texts must outlive them, as must `clock`). All but the last give
// their InvalidInput or Database error; the last never fails.
std::vector<db::StartupStep> seed_and_repair_steps(const decks_data::DeckListTexts& lists,
                                                   const Clock& clock);

}  // namespace talmo::seed
