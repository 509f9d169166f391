// The account commands: sign-in status, e-mail and Google sign-in, registration, sign-out,
// profile, devices and password reset, over the states "account" (auth::AccountServices),
// "google" (auth::GoogleSignIn) and "db".
#pragma once

#include <vector>

#include "commands/dispatcher.h"

namespace talmo::commands {

std::vector<Command> auth_commands();

}  // namespace talmo::commands
