#include "shell/setup.h"

#include <QWebEnginePage>

#include "audio/tts_manifest_state.h"
#include "commands/tts_commands.h"
#include "db/integrity.h"
#include "db/open.h"
#include "desktop/geometry_cache.h"
#include "desktop/overlay.h"
#include "desktop/startup_tasks.h"
#include "error/disk_full.h"
#include "logging/logging.h"
#include "pause/pause.h"
#include "pet/worker.h"
#include "shell/account_setup.h"
#include "shell/native_pet_player.h"
#include "shell/notice.h"
#include "shell/orderly_quit.h"
#include "shell/screen_follower.h"
#include "shell/sync_setup.h"
#include "shell/update_setup.h"
#include "shell/window_placement.h"
#include "speech/speech_engine.h"
#include "tray/pause_toggle.h"
#include "tray/tray_menu.h"

namespace talmo::shell {
namespace {

std::unique_ptr<SettingsWindow> create_settings_window(ShellState& state) {
  auto window = std::make_unique<SettingsWindow>(state.profile.profile(), state.make_bridge());
  window->setWindowTitle(QStringLiteral("Talmo"));
  window->setWindowFlag(Qt::Tool);  // no task-bar button: the tray and a second launch bring it up
  window->setMaximumSize(1280, 900);
  new WindowPlacement(*window, QSize(900, 620));  // owned by the window
  return window;
}

void open_settings_from_tray(SettingsWindow& window) {
  const auto log = logging::logger("talmo_lib");
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
  if (!window.isVisible()) log->error("show settings: the window did not show");
}

// The tray has no text of its own: a pause the disk refused is told natively, or the click would
// look lost. %1 the product.
QString pause_refused_text(bool paused) {
  return paused ? QStringLiteral(
                      "Ổ đĩa chứa dữ liệu của %1 đã đầy nên chưa tạm dừng được thú cưng.\nHãy giải "
                      "phóng dung lượng rồi thử lại.\n\nThe disk that holds %1's data is full, so "
                      "the pet could not be paused.\nFree some space, then try again.")
                : QStringLiteral(
                      "Ổ đĩa chứa dữ liệu của %1 đã đầy nên chưa cho thú cưng hoạt động lại được.\n"
                      "Hãy giải phóng dung lượng rồi thử lại.\n\nThe disk that holds %1's data is "
                      "full, so the pet could not be resumed.\nFree some space, then try again.");
}

// Each click starts a task; the toggle itself serialises them.
std::function<void()> toggle_pause_from_tray(ShellState& state, std::shared_ptr<db::DbPool> pool) {
  auto toggle = std::make_shared<tray::PauseToggle>(
      [pool] { return pause::load_is_paused(*pool); },
      [&state, pool](bool paused) -> Status {
        const auto item = state.states.get<host::PauseMenuItem>();
        const auto outcome = pause::apply_pause(state.app, *pool, state.clock, item.get(), paused);
        if (outcome) return {};
        if (is_disk_full(outcome.error().fault_codes())) {
          state.app.run_on_ui_thread([&state, paused] {
            const auto product = QString::fromStdString(state.context.product_name);
            state.pause_refused_notice =
                show_notice(product, pause_refused_text(paused).arg(product));
          });
        }
        return outcome.error();
      });
  return [&state, toggle] { state.runtime.spawn([toggle] { toggle->toggle(); }); };
}

// Shows the stored pause flag on the pause item from the start.
void spawn_pause_label_restore(ShellState& state, std::shared_ptr<db::DbPool> pool) {
  state.runtime.spawn([item = state.states.get<host::PauseMenuItem>(), pool] {
    const auto label = tray::restored_pause_label(pause::load_is_paused(*pool));
    if (item && label) item->set_text(std::string(*label));
  });
}

std::unique_ptr<Tray> build_tray(ShellState& state, const std::shared_ptr<db::DbPool>& pool) {
  auto tray = std::make_unique<Tray>(TrayActions{
      .open_settings = [&state] { open_settings_from_tray(*state.settings); },
      .toggle_pause = toggle_pause_from_tray(state, pool),
      .quit = quit_in_order,
  });
  state.states.manage(tray->pause_item());
  spawn_pause_label_restore(state, pool);
  return tray;
}

// Checks the file once the windows are up: a damaged one is no longer written, and the user told.
void spawn_integrity_check(ShellState& state, std::shared_ptr<db::DbPool> pool) {
  state.runtime.spawn([&state, pool = std::move(pool)] {
    if (!db::stop_writing_if_damaged(*pool)) return;
    state.app.run_on_ui_thread([&state, file = pool->path()] {
      state.damaged_database_notice =
          show_damaged_database_notice(QString::fromStdString(state.context.product_name), file);
    });
  });
}

// The overlay's shape and the pet's window follow the compositor as it starts and stops; the
// overlay's page hears of it last, to ask again whether it draws the pet and the shape.
void follow_compositor(ShellState& state, std::shared_ptr<NativePetPlayer> player) {
  state.states.manage<host::NativePetLayer>(player);
  QObject::connect(&state.compositor, &Compositor::changed, state.overlay.get(),
                   [&state, player](bool running) {
                     player->follow_compositor(running);
                     state.overlay->follow_compositor(running);
                     state.app.emit_event("app://compositor-changed", Json{{"running", running}});
                   });
}

// Screens that come, go or change size while the program runs: the overlay covers the new desktop
// and its page hears of it, the pointer is read against it, and the settings window comes back
// onto a screen it left.
void follow_screens(ShellState& state) {
  new ScreenFollower(state.overlay.get(), [&state] {  // owned by the overlay
    desktop::follow_screen_change(state.app);
    state.mouse_tracker->follow_geometry();
    if (auto* placement = state.settings->findChild<WindowPlacement*>())
      placement->keep_on_screen();
  });
}

// The declared overlay, then the settings window, both hidden: their pages load while the
// database opens, as pages of shown windows do (a hidden page's timers are slowed).
void create_windows(ShellState& state) {
  state.overlay = create_overlay(state.profile.profile(), state.context.overlay,
                                 state.make_bridge(), state.compositor.running());
  state.register_window(state.context.overlay.label, state.overlay.get());
  follow_compositor(state, std::make_shared<NativePetPlayer>(state.catalog, state.overlay.get(),
                                                             state.compositor.running()));
  state.settings = create_settings_window(state);
  state.register_window(kSettingsLabel, state.settings.get());
  state.overlay->view().page()->setVisible(true);
  state.settings->page()->setVisible(true);
}

// Once the database is open: until then the windows could only show a made-up pet.
void show_windows(ShellState& state) {
  if (state.context.overlay.visible) state.overlay->show();
  desktop::configure_overlay_window(state.app);
  desktop::spawn_window_probe(state.runtime, state.app);

  state.settings->show();
  logging::logger("talmo_lib")
      ->info("[PROBE] settings window created: visible={} url={}", state.settings->isVisible(),
             state.settings->address().toString().toStdString());
}

// The rest of the start-up, once the database is ready; the held page commands go last.
void finish_setup(ShellState& state, const std::shared_ptr<db::DbPool>& db_pool) {
  state.states.manage(db_pool);
  start_sync(state, db_pool);
  commands::spawn_tts_manifest_task(state.network_runtime, state.states, state.app);
  desktop::spawn_pet_position_restore(state.runtime, state.app, db_pool);
  state.tray = build_tray(state, db_pool);
  pet::spawn_hunger_worker(state.runtime, state.app, db_pool, state.clock);
  pet::spawn_due_card_watcher(state.runtime, state.app, db_pool, state.clock);
  state.mouse_tracker = std::make_unique<MouseTracker>(state.app, desktop::read_desktop_geometry());
  follow_screens(state);
  state.dispatcher.open();
  spawn_integrity_check(state, db_pool);
}

}  // namespace

void setup_app(ShellState& state, SetupFailed failed) {
  if (state.app_data.empty()) {
    failed(AppError::io("no application-data folder: HOME is not set"));
    return;
  }
  register_account_states(state.states, state.catalog);
  register_update_states(state.states, state.app_data);
  state.states.manage(std::make_shared<audio::TtsManifestState>());
  state.states.manage(std::make_shared<speech::SpeechEngine>());
  // The pages load while the database opens, their commands held; the windows show once it is
  // open: until then they could only show a made-up pet, for the 20 s a start may wait for a file
  // another program holds. The wait stays off the UI thread, which serves the single-instance
  // handover and the quit signals meanwhile.
  create_windows(state);
  state.runtime.spawn([&state, failed = std::move(failed)] {
    auto opened =
        std::make_shared<Result<std::shared_ptr<db::DbPool>>>(db::open_database(state.app_data));
    state.app.run_on_ui_thread([&state, failed, opened] {
      if (!*opened) {
        failed(opened->error());
        return;
      }
      show_windows(state);
      finish_setup(state, **opened);
    });
  });
}

}  // namespace talmo::shell
