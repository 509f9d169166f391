/*
 * Compares two meanings by cutting each into glosses and each gloss into syllables, then looking
 * for one gloss as an unbroken run inside another. Text is normalised and case-folded first, so
 * equal letters have equal bytes. Working on whole syllables keeps a match from starting or ending
 * in the middle of a word.
 */
#include "quiz/meaning_overlap.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/fold_case.h"
#include "text/nfc.h"

namespace talmo::quiz {
namespace {

using Syllables = std::vector<std::string>;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

Syllables syllables_of(std::string_view gloss) {
  Syllables out;
  std::string current;
  for (const char c : gloss) {
    if (is_space(c)) {
      if (!current.empty()) out.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

std::vector<Syllables> glosses_of(std::string_view meaning) {
  const std::string text = text::fold_case(text::to_nfc(meaning));
  std::vector<Syllables> out;
  std::string gloss;
  int depth = 0;
  const auto flush = [&] {
    // Blank glosses must be dropped: an empty sequence is found in any other, so one stray comma
    // would make everything overlap.
    if (Syllables syllables = syllables_of(gloss); !syllables.empty()) {
      out.push_back(std::move(syllables));
    }
    gloss.clear();
  };
  for (const char c : text) {
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // A stray closing bracket leaves the depth at 0, so later notes are still skipped.
      depth = std::max(depth - 1, 0);
    } else if (depth > 0) {
      // Separators inside brackets are skipped too and do not split a gloss.
      continue;
    } else if (c == ',' || c == ';' || c == '/') {
      flush();
    } else {
      gloss.push_back(c);
    }
  }
  flush();
  return out;
}

bool stands_inside(const Syllables& part, const Syllables& whole) {
  return std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

}  // namespace

bool meanings_overlap(std::string_view a, std::string_view b) {
  const std::vector<Syllables> left = glosses_of(a);
  const std::vector<Syllables> right = glosses_of(b);
  for (const Syllables& one : left) {
    for (const Syllables& other : right) {
      // Either gloss may be the longer one, so both directions are tried.
      if (stands_inside(one, other) || stands_inside(other, one)) return true;
    }
  }
  return false;
}

}  // namespace talmo::quiz
