#include "db/startup_steps.h"

#include "decks_data/embedded_lists.h"
#include "seed/startup_sequence.h"
#include "time/clock.h"

namespace talmo::db {

std::vector<StartupStep> startup_steps() {
  // The program's own lists and the real time: the two things start-up takes from outside.
  static const SystemClock clock;
  std::vector<StartupStep> steps =
      seed::seed_and_repair_steps(decks_data::embedded_deck_lists(), clock);
  steps.push_back({"release_deck_lists", [](DbPool&) {
                     decks_data::release_embedded_deck_lists();
                     return Status{};
                   }});
  return steps;
}

}  // namespace talmo::db
