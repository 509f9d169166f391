#include "db/migration_script.h"

#include <gtest/gtest.h>

#include <string>

namespace talmo::db {
namespace {

// Copies each view into a string without its leading spaces and newlines. The second piece of
// "SELECT 1;\nSELECT 2\n" is "\nSELECT 2\n" and comes out as "SELECT 2\n": the end is left alone,
// so expected values must include a trailing newline.
std::vector<std::string> trimmed(const std::vector<std::string_view>& statements) {
  std::vector<std::string> out;
  for (const std::string_view s : statements) {
    // A piece of nothing but spaces and newlines becomes an empty string, since substr(npos) would
    // throw.
    const auto first = s.find_first_not_of(" \n");
    out.emplace_back(first == std::string_view::npos ? "" : s.substr(first));
  }
  return out;
}

TEST(SplitStatementsTest, SplitsOnlyAtStatementEnds) {
  struct Case {
    const char* name;
    std::string_view sql;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"two statements",
       "CREATE TABLE a (x);\nDROP TABLE a;\n",
       {"CREATE TABLE a (x);", "DROP TABLE a;"}},
      {"semicolon inside a string",
       "INSERT INTO a VALUES ('x;y');",
       {"INSERT INTO a VALUES ('x;y');"}},
      {"semicolon inside a comment", "-- one; two\nSELECT 1;", {"-- one; two\nSELECT 1;"}},
      {"comments only", "-- nothing to do\n", {}},
      {"trailing comment dropped", "SELECT 1;\n-- end\n", {"SELECT 1;"}},
      {"last statement without semicolon", "SELECT 1;\nSELECT 2\n", {"SELECT 1;", "SELECT 2\n"}},
      {"trigger body",
       "CREATE TRIGGER t AFTER INSERT ON a BEGIN DELETE FROM b; END;",
       {"CREATE TRIGGER t AFTER INSERT ON a BEGIN DELETE FROM b; END;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole vectors also catches a missing, extra or misplaced statement.
    EXPECT_EQ(trimmed(split_statements(c.sql)), c.expected);
  }
}

TEST(IsConnectionPragmaTest, RecognisesForeignKeysAndJournalMode) {
  struct Case {
    std::string_view statement;
    bool expected;
  };
  const Case cases[] = {
      {"PRAGMA foreign_keys = OFF;", true},
      {"  pragma   FOREIGN_KEYS=on;", true},
      {"-- switch off\nPRAGMA foreign_keys = OFF;", true},
      {"PRAGMA journal_mode = WAL;", true},
      {"PRAGMA foreign_key_check;", false},
      {"PRAGMA synchronous = NORMAL;", false},
      {"SELECT 'PRAGMA foreign_keys';", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(is_connection_pragma(c.statement), c.expected);
  }
}

TEST(ParseMigrationScriptTest, LeadingAndTrailingPragmasRunOutsideTheTransaction) {
  // The script's views point into this string literal, which lives as long as the program, so they
  // stay valid below.
  const MigrationScript script = parse_migration_script(
      "PRAGMA foreign_keys = OFF;\nDROP TABLE a;\nPRAGMA foreign_keys = ON;\nALTER TABLE b RENAME "
      "TO a;\nPRAGMA foreign_keys = ON;\n");
  EXPECT_EQ(trimmed(script.before), std::vector<std::string>{"PRAGMA foreign_keys = OFF;"});
  // A pragma between body statements stays in the body: moving it would change the order.
  EXPECT_EQ(trimmed(script.body),
            (std::vector<std::string>{"DROP TABLE a;", "PRAGMA foreign_keys = ON;",
                                      "ALTER TABLE b RENAME TO a;"}));
  EXPECT_EQ(trimmed(script.after), std::vector<std::string>{"PRAGMA foreign_keys = ON;"});

  const MigrationScript pragmas_only = parse_migration_script("PRAGMA journal_mode = WAL;");
  EXPECT_EQ(pragmas_only.before.size(), 1u);
  EXPECT_TRUE(pragmas_only.body.empty());
  EXPECT_TRUE(pragmas_only.after.empty());
}

}  // namespace
}  // namespace talmo::db
