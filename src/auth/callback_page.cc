#include "auth/callback_page.h"

#include <cctype>

namespace talmo::auth {
namespace {

constexpr std::string_view kHead =
    "<!doctype html><meta charset=utf-8><style>"
    "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
    "background:linear-gradient(135deg, #eef2ff, #fff7ed);font-family:sans-serif}"
    ".card{background:#fff;border-radius:24px;box-shadow:0 12px 32px rgba(17, 24, 39, 0.12);"
    "padding:2.5rem 2rem;text-align:center;max-width:360px}"
    "#duck{width:160px;height:160px;margin:0 auto}"
    "</style><div class=card><div id=duck></div><h2>";

bool starts_with_close_script(std::string_view rest) {
  constexpr std::string_view kTag = "</script";
  if (rest.size() < kTag.size()) return false;
  for (std::size_t i = 0; i < kTag.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(rest[i])) != kTag[i]) return false;
  }
  return true;
}

}  // namespace

std::string escape_script_data(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size();) {
    if (starts_with_close_script(json.substr(i))) {
      out += "<\\/script";
      i += 8;
    } else {
      out += json[i++];
    }
  }
  return out;
}

std::string render_callback_page(std::string_view title, std::string_view subtitle,
                                 std::string_view player_script, std::string_view animation_json) {
  std::string page(kHead);
  page += title;
  page += "</h2><p>";
  page += subtitle;
  page += "</p></div><script>";
  page += escape_script_data(player_script);
  page +=
      "</script><script>if(window.lottie)lottie.loadAnimation({container:"
      "document.getElementById('duck'),renderer:'svg',loop:true,autoplay:true,animationData:";
  page += animation_json.empty() ? std::string("null") : escape_script_data(animation_json);
  page += "});</script>";
  return page;
}

std::string callback_page(CallbackOutcome outcome, const CallbackAssets& assets) {
  switch (outcome) {
    case CallbackOutcome::kSuccess:
      return render_callback_page("Đăng nhập thành công 🎉",
                                  "Bạn có thể đóng tab này và quay lại Talmo.",
                                  assets.player_script, assets.happy_clip);
    case CallbackOutcome::kCancelled:
      return render_callback_page("Đã huỷ đăng nhập", "Bạn có thể đóng tab này.",
                                  assets.player_script, assets.hungry_clip);
    case CallbackOutcome::kUnverified:
      return render_callback_page("Không xác minh được đăng nhập", "Bạn có thể đóng tab này.",
                                  assets.player_script, assets.hungry_clip);
  }
  return {};
}

}  // namespace talmo::auth
