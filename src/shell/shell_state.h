// ShellState: everything the running program keeps on the UI thread, from the ready event to the
// end of the event loop. Members are destroyed in reverse order: windows before the profile.
#pragma once

#include <filesystem>
#include <memory>

#include "app_context/context.h"
#include "assets/catalog.h"
#include "shell/web_profile.h"
#include "shell/windows.h"

namespace talmo::shell {

struct ShellState {
  explicit ShellState(app_context::AppContext built_context);

  const app_context::AppContext context;
  const assets::AssetCatalog catalog;
  const std::filesystem::path app_data;  // empty when no folder can be named
  WebProfile profile;
  std::unique_ptr<WebWindow> overlay;
  std::unique_ptr<SettingsWindow> settings;
};

}  // namespace talmo::shell
