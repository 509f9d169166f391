#include "db/startup_steps.h"

namespace talmo::db {

std::vector<StartupStep> startup_steps() {
  // Seeding and repairs are listed here, in the order of the header, as they are built.
  return {};
}

}  // namespace talmo::db
