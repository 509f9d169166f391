// Registers the account states: the shared HTTP client, the account services (service client,
// Secret Service vault, system opener, device identity, Google settings) and the Google sign-in
// slot; the sync subsystem adds its lock and cycle afterwards. UI thread, once at setup.
#pragma once

#include <memory>

#include "assets/catalog.h"
#include "commands/managed_states.h"

namespace talmo::shell {

void register_account_states(commands::ManagedStates& states, const assets::AssetCatalog& catalog);

// Ends a Google sign-in that waits for the browser, so quitting never waits for it.
void cancel_account_waits(const commands::ManagedStates& states);

}  // namespace talmo::shell
