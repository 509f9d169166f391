#include "db/migration_script.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace talmo::db {
namespace {

// What is left of `text` after leading white space and SQL comments.
std::string_view skip_comments(std::string_view text) {
  for (;;) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return {};
    text.remove_prefix(first);
    if (text.starts_with("--")) {
      const auto end = text.find('\n');
      if (end == std::string_view::npos) return {};
      text.remove_prefix(end + 1);
    } else if (text.starts_with("/*")) {
      const auto end = text.find("*/", 2);
      if (end == std::string_view::npos) return {};
      text.remove_prefix(end + 2);
    } else {
      return text;
    }
  }
}

}  // namespace

std::vector<std::string_view> split_statements(std::string_view sql) {
  std::vector<std::string_view> statements;
  std::size_t start = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] != ';') continue;
    // sqlite3_complete knows about semicolons inside strings, comments and trigger bodies.
    const std::string candidate(sql.substr(start, i + 1 - start));
    // On a refusal `start` stays put, so the candidate grows to the next semicolon; a trigger body
    // is thus kept whole.
    if (sqlite3_complete(candidate.c_str()) != 0) {
      statements.push_back(sql.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  const std::string_view tail = sql.substr(start);
  if (!skip_comments(tail).empty()) statements.push_back(tail);
  return statements;
}

bool is_connection_pragma(std::string_view statement) {
  std::string squeezed;
  for (const char c : skip_comments(statement)) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) {
      squeezed.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
  return squeezed.starts_with("pragmaforeign_keys") || squeezed.starts_with("pragmajournal_mode");
}

MigrationScript parse_migration_script(std::string_view sql) {
  const std::vector<std::string_view> statements = split_statements(sql);
  const auto first_body =
      std::find_if_not(statements.begin(), statements.end(), is_connection_pragma);
  const auto last_body =
      std::find_if_not(statements.rbegin(), std::make_reverse_iterator(first_body),
                       is_connection_pragma)
          .base();
  return {{statements.begin(), first_body}, {first_body, last_body}, {last_body, statements.end()}};
}

}  // namespace talmo::db
