// What an import tells the learner: how many cards it added and which words it left out and why.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/json.h"

namespace talmo::import {

enum class LeftOutReason {
  kInDeck,    // the deck holds the word as a live card already
  kRepeated,  // an earlier row of the same import had the word
};

struct LeftOutRow {
  std::string word;
  LeftOutReason reason = LeftOutReason::kInDeck;

  bool operator==(const LeftOutRow&) const = default;
};

// Rows named at most in one reply; a file imported twice leaves out every row.
inline constexpr std::size_t kMaxNamedLeftOut = 100;

struct ImportResult {
  std::int64_t added = 0;
  std::int64_t left_out = 0;              // every row left out
  std::vector<LeftOutRow> left_out_rows;  // the first kMaxNamedLeftOut of them, in input order

  bool operator==(const ImportResult&) const = default;
};

// {"added", "left_out", "left_out_rows": [{"word", "reason": "in_deck" | "repeated"}]}.
void to_json(Json& json, const ImportResult& result);

}  // namespace talmo::import
