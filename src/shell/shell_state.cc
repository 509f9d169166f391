#include "shell/shell_state.h"

#include <cstdlib>

#include "app_context/app_data.h"
#include "assets/embedded.h"

namespace talmo::shell {
namespace {

std::filesystem::path resolve_app_data(const std::string& identifier) {
  return app_context::app_data_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), identifier)
      .value_or(std::filesystem::path());
}

}  // namespace

ShellState::ShellState(app_context::AppContext built_context)
    : context(std::move(built_context)),
      catalog(assets::embedded_assets()),
      app_data(resolve_app_data(context.identifier)),
      profile(catalog, app_data, app_data / "audio") {}

}  // namespace talmo::shell
