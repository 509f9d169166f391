/*
 * Turns a release feed's JSON into a Release for one target and decides which of two versions is
 * later. parse_feed checks the version first, then the notes, then picks the package object and
 * checks its address, returning at the first error. It uses parse_version only as a check and
 * passes the version on as written, so "v1.0.0" keeps its v; is_newer_version parses both texts
 * again.
 */
#include "update/feed.h"

#include <array>
#include <charconv>
#include <compare>

#include "http/base_url.h"
#include "http/strict_json.h"

namespace talmo::update {
namespace {

struct Version {
  std::array<std::uint64_t, 3> numbers{};
  std::string pre_release;  // empty for a release
};

std::optional<Version> parse_version(std::string_view text) {
  if (text.starts_with('v')) text.remove_prefix(1);
  // Build metadata goes before the dash is looked for, so a dash inside it does not start a
  // pre-release: "1.0.0+a-b" is the release 1.0.0.
  text = text.substr(0, text.find('+'));
  Version version;
  if (const auto dash = text.find('-'); dash != std::string_view::npos) {
    version.pre_release = std::string(text.substr(dash + 1));
    if (version.pre_release.empty()) return std::nullopt;
    text = text.substr(0, dash);
  }
  for (std::size_t i = 0; i < version.numbers.size(); ++i) {
    const char* const end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, version.numbers[i]);
    if (error != std::errc() || rest == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(rest - text.data()));
    if (i + 1 < version.numbers.size()) {
      if (!text.starts_with('.')) return std::nullopt;
      text.remove_prefix(1);
    }
  }
  if (!text.empty()) return std::nullopt;
  return version;
}

std::optional<std::string> text_member(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

AppError invalid_feed(std::string_view why) {
  return AppError::update_error("invalid release feed: " + std::string(why));
}

}  // namespace

std::string_view current_target() {
#if defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__aarch64__)
  return "linux-aarch64";
#else
  return "linux-unknown";
#endif
}

bool is_allowed_package_url(std::string_view url) {
  return http::acceptable_base_url(url).has_value();
}

Result<Release> parse_feed(std::string_view text, std::string_view target) {
  const auto feed = http::parse_strict_json(text);
  if (!feed || !feed->is_object()) return invalid_feed("not a JSON object");
  Release release;
  auto version = text_member(*feed, "version");
  if (!version || !parse_version(*version)) return invalid_feed("no valid version");
  release.version = std::move(*version);
  // A null counts as no notes; other non-text values make the feed invalid.
  if (const auto notes = feed->find("notes"); notes != feed->end() && !notes->is_null()) {
    if (!notes->is_string()) return invalid_feed("notes are not text");
    release.notes = notes->get<std::string>();
  }

  // Starts at the feed itself and moves to the target's entry if there is one. An entry that
  // exists is final: when it lacks a url or signature, the top-level ones are not tried.
  const Json* package = &*feed;
  if (const auto platforms = feed->find("platforms"); platforms != feed->end()) {
    if (!platforms->is_object()) return invalid_feed("platforms is not an object");
    if (const auto entry = platforms->find(std::string(target)); entry != platforms->end()) {
      package = &*entry;
    }
  }
  auto url = package->is_object() ? text_member(*package, "url") : std::nullopt;
  auto signature = package->is_object() ? text_member(*package, "signature") : std::nullopt;
  if (!url || !signature) {
    return AppError::update_error("no update package for the platform " + std::string(target));
  }
  if (!is_allowed_package_url(*url)) {
    return AppError::update_error("the update package address is not https");
  }
  release.url = std::move(*url);
  release.signature = std::move(*signature);
  return release;
}

bool is_newer_version(std::string_view candidate, std::string_view running) {
  const auto a = parse_version(candidate);
  const auto b = parse_version(running);
  if (!a || !b) return false;
  // Arrays compare number by number from the left, so 0.10.0 is later than 0.9.9.
  if (a->numbers != b->numbers) return a->numbers > b->numbers;
  // With equal numbers a release beats a pre-release; two releases are equal, so neither is newer.
  if (a->pre_release.empty() || b->pre_release.empty()) {
    return a->pre_release.empty() && !b->pre_release.empty();
  }
  return a->pre_release > b->pre_release;
}

}  // namespace talmo::update
