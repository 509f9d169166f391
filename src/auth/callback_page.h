// The page the browser shows after Google sign-in redirects to the loopback listener: a card with
// an animated duck, a title and a subtitle. Pure.
#pragma once

#include <string>
#include <string_view>

namespace talmo::auth {

// What the page is made of besides its texts: a Lottie web player script (its global object
// offers loadAnimation) and the duck's clips as JSON. Empty parts leave the page without
// animation.
struct CallbackAssets {
  std::string player_script;
  std::string happy_clip;   // shown after a successful sign-in
  std::string hungry_clip;  // shown after a cancelled or refused one
};

enum class CallbackOutcome { kSuccess, kCancelled, kUnverified };

// Fills the fixed template. The animation JSON has every "</script" (any letter case) replaced by
// "<\/script" so it cannot end its script element.
std::string render_callback_page(std::string_view title, std::string_view subtitle,
                                 std::string_view player_script, std::string_view animation_json);

// The page for `outcome` with its fixed texts and clip.
std::string callback_page(CallbackOutcome outcome, const CallbackAssets& assets);

// `json` with every "</script" (case-insensitive) written as "<\/script".
std::string escape_script_data(std::string_view json);

}  // namespace talmo::auth
