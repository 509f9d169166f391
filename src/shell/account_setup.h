// Registers the account states: the shared HTTP client, the account services (service client,
// Secret Service vault, system opener, device identity, Google settings) and the Google sign-in
// slot. UI thread, once at setup.
#pragma once

#include <memory>

#include "assets/catalog.h"
#include "commands/managed_states.h"
#include "db/pool.h"

namespace talmo::shell {

void register_account_states(commands::ManagedStates& states, const assets::AssetCatalog& catalog,
                             std::shared_ptr<db::DbPool> pool);

// Ends a Google sign-in that waits for the browser, so quitting never waits for it.
void cancel_account_waits(const commands::ManagedStates& states);

}  // namespace talmo::shell
