#include "shell/sync_setup.h"

#include "auth/account_services.h"
#include "http/base_url.h"
#include "sync/account_bridge.h"
#include "sync/client.h"
#include "sync/runner.h"

namespace talmo::shell {

void start_sync(ShellState& state, std::shared_ptr<db::DbPool> pool) {
  const auto services = state.states.get<auth::AccountServices>();
  std::shared_ptr<const http::HttpClient> client = state.states.get<http::HttpClient>();
  auto trigger = std::make_shared<sync::SyncTriggerState>();
  auto status = std::make_shared<sync::SyncStatusState>();
  state.states.manage(trigger);
  state.states.manage(status);
  auto runner = std::make_shared<sync::SyncRunner>(sync::SyncRunnerParts{
      .pool = std::move(pool),
      .clock = state.clock,
      .app = state.app,
      .sessions = std::make_shared<sync::VaultSessionSource>(services->vault, state.app),
      .connect =
          [client, base = http::api_base_url()](const std::string& token) {
            return sync::http_sync_transport(client, base, token);
          },
      .spawn = [&runtime = state.network_runtime](
                   std::function<void()> task) { runtime.spawn(std::move(task)); },
      .trigger = std::move(trigger),
      .status = std::move(status),
      .scheduler_timer = std::make_shared<pet::AsioTaskTimer>(state.runtime.executor()),
      .review_timer = std::make_shared<pet::AsioTaskTimer>(state.runtime.executor())});
  services->sync = std::make_shared<sync::RunnerSyncAccess>(runner);
  state.states.manage(runner);
  runner->start_scheduler();
}

}  // namespace talmo::shell
