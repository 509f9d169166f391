#include "import/xlsx_import.h"

#include <gtest/gtest.h>

#include "import/vocab_template.h"
#include "import/xlsx_test_support.h"
#include "import/xlsx_writer.h"

namespace talmo::import {
namespace {

using testing::workbook_bytes;

ImportRow row(std::string word, std::string meaning, std::optional<std::string> example = {}) {
  return {std::move(word), std::move(meaning), std::move(example)};
}

std::vector<ImportRow> parse_ok(const std::vector<std::uint8_t>& bytes) {
  auto rows = parse_vocab_xlsx(bytes);
  EXPECT_TRUE(rows.ok()) << rows.error().message();
  return rows.ok() ? *rows : std::vector<ImportRow>{};
}

std::string inline_cell(const char* ref, const char* text) {
  return std::string("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

TEST(ParseVocabXlsx, ReadsWorkbooksWrittenByLibxlsxwriter) {
  const auto bytes = build_xlsx_bytes([](lxw_workbook* workbook) -> Status {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "yyyy-mm-dd");
    // Data from B3: row 3 is the header, columns B to D are word, meaning and example.
    worksheet_write_string(sheet, 2, 1, "word", nullptr);
    worksheet_write_string(sheet, 2, 2, "meaning", nullptr);
    worksheet_write_string(sheet, 3, 1, "  tree ", nullptr);
    worksheet_write_string(sheet, 3, 2, "c\u00E2y", nullptr);
    worksheet_write_string(sheet, 3, 3, "a tall tree", nullptr);
    worksheet_write_string(sheet, 3, 4, "ignored fifth column", nullptr);
    worksheet_write_number(sheet, 4, 1, 2, nullptr);
    worksheet_write_number(sheet, 4, 2, 2.5, nullptr);
    worksheet_write_number(sheet, 4, 3, 0.0000001, nullptr);
    worksheet_write_boolean(sheet, 5, 1, 1, nullptr);
    lxw_datetime day = {2024, 1, 15, 0, 0, 0};
    worksheet_write_datetime(sheet, 5, 2, &day, date);
    worksheet_write_number(sheet, 6, 1, -42, nullptr);    // no meaning: skipped
    worksheet_write_string(sheet, 8, 1, "sun", nullptr);  // row 8 left empty
    worksheet_write_string(sheet, 8, 2, "m\u1EB7t tr\u1EDDi", nullptr);
    worksheet_write_string(sheet, 9, 1, "   ", nullptr);  // blank word: skipped
    worksheet_write_string(sheet, 9, 2, "nothing", nullptr);
    lxw_worksheet* later = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(later, 1, 0, "never", nullptr);
    worksheet_write_string(later, 1, 1, "read", nullptr);
    return {};
  });
  ASSERT_TRUE(bytes.ok()) << bytes.error().message();
  EXPECT_EQ(
      parse_ok(*bytes),
      (std::vector<ImportRow>{row("tree", "c\u00E2y", "a tall tree"), row("2", "2.5", "0.0000001"),
                              row("true", "45306"), row("sun", "m\u1EB7t tr\u1EDDi")}));
}

TEST(ParseVocabXlsx, EmptyFirstSheetImportsNothingEvenWhenLaterSheetsHoldData) {
  const auto bytes = build_xlsx_bytes([](lxw_workbook* workbook) -> Status {
    workbook_add_worksheet(workbook, nullptr);
    lxw_worksheet* later = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(later, 1, 0, "tree", nullptr);
    worksheet_write_string(later, 1, 1, "c\u00E2y", nullptr);
    return {};
  });
  ASSERT_TRUE(bytes.ok());
  EXPECT_TRUE(parse_ok(*bytes).empty());
}

TEST(ParseVocabXlsx, ReadsWorkbooksWrittenByLibreOffice) {
  const auto bytes = testing::convert_with_soffice("words.csv",
                                                   "word,meaning,example\n"
                                                   "tree,c\u00E2y,\"The tree is tall, green.\"\n"
                                                   "2,2.5,\n"
                                                   "TRUE,2024-01-15,x\n"
                                                   ",no word,\n"
                                                   "sun,m\u1EB7t tr\u1EDDi,\n",
                                                   "xlsx", "CSV:44,34,76,1");
  ASSERT_TRUE(bytes.ok()) << bytes.error().message();
  EXPECT_EQ(
      parse_ok(*bytes),
      (std::vector<ImportRow>{row("tree", "c\u00E2y", "The tree is tall, green."), row("2", "2.5"),
                              row("true", "45306", "x"), row("sun", "m\u1EB7t tr\u1EDDi")}));
}

TEST(ParseVocabXlsx, ReadsEveryCellKind) {
  const std::string sheet =
      R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"
      R"(<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" t="s"><v>2</v></c>)"
      R"(<c r="C2" t="e"><v>#DIV/0!</v></c></row>)"
      R"(<row><c t="str"><f>A2</f><v>formula text</v></c><c t="d"><v>2024-01-15T10:00:00</v></c>)"
      R"(<c t="inlineStr"><is><r><t>rich </t></r><r><t>inline</t></r></is></c></row>)"
      R"(<row r="5"><c r="A5"><v>-3</v></c><c r="B5" t="b"><v>0</v></c><c r="C5"><v>1E-7</v></c></row>)"
      R"(<row r="6"><c r="A6" s="1"/><c r="B6"><v></v></c><c r="C6" t="e"><v>#N/A</v></c></row>)";
  const std::string shared = R"(<si><t>header</t></si>)"
                             R"(<si><r><t>tr</t></r><r><t>ee</t></r><rPh><t>ignored</t></rPh></si>)"
                             R"(<si><t xml:space="preserve"> c&#226;y </t></si>)";
  EXPECT_EQ(parse_ok(workbook_bytes(sheet, shared)),
            (std::vector<ImportRow>{row("tree", "c\u00E2y", "#DIV/0!"),
                                    row("formula text", "2024-01-15T10:00:00", "rich inline"),
                                    row("-3", "false", "0.0000001")}));
}

TEST(ParseVocabXlsx, UsedRangeStartsAtTheFirstValuedRowAndColumn) {
  const std::string sheet = "<row r=\"4\">" + inline_cell("D4", "x") + "</row>" +  //
                            "<row r=\"2\">" + inline_cell("C2", "header") + "</row>" +
                            "<row r=\"7\">" + inline_cell("C7", "tree") + inline_cell("D7", "cay") +
                            inline_cell("E7", "ex") + inline_cell("F7", "more") + "</row>";
  EXPECT_EQ(parse_ok(workbook_bytes(sheet)), (std::vector<ImportRow>{row("tree", "cay", "ex")}));
}

TEST(ParseVocabXlsx, TemplateRoundTripsAndOpensInLibreOffice) {
  const auto bytes = build_vocab_template_xlsx();
  ASSERT_TRUE(bytes.ok()) << bytes.error().message();
  EXPECT_EQ(parse_ok(*bytes), (std::vector<ImportRow>{row("hello", "a greeting", "Hi, everyone!"),
                                                      row("cat", "a small animal")}));

  const auto second = build_vocab_template_xlsx();
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(parse_ok(*second), parse_ok(*bytes));

  const std::string template_bytes(bytes->begin(), bytes->end());
  const auto csv = testing::convert_with_soffice("template.xlsx", template_bytes, "csv");
  ASSERT_TRUE(csv.ok()) << "LibreOffice could not open the template: " << csv.error().message();
  EXPECT_EQ(std::string(csv->begin(), csv->end()),
            "word,meaning,example\nhello,a greeting,\"Hi, everyone!\"\ncat,a small animal,\n");
}

// Tables of thousands of entries, read whole or (past what the rows could use) only where used;
// the rows use every other entry, in reverse, so that they reach into every part of the table.
TEST(ParseVocabXlsx, ReadsLargeSharedStringTables) {
  constexpr int kRows = 5000;
  std::string sheet = R"(<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c></row>)";
  std::vector<ImportRow> expected;
  for (int i = kRows; i >= 1; --i) {
    sheet += "<row><c t=\"s\"><v>" + std::to_string(4 * i) + "</v></c><c t=\"s\"><v>" +
             std::to_string(4 * i + 2) + "</v></c></row>";
    expected.push_back(row("w" + std::to_string(4 * i), "w" + std::to_string(4 * i + 2)));
  }
  std::string table;
  for (int i = 0; i <= 4 * kRows + 3; ++i) table += "<si><t>w" + std::to_string(i) + "</t></si>";
  struct Case {
    const char* name;
    std::uint32_t max_rows;
  };
  for (const Case& c : {Case{"kept whole", 2 * kRows}, Case{"read where used", kRows + 1}}) {
    SCOPED_TRACE(c.name);
    XlsxLimits limits;
    limits.max_rows = c.max_rows;
    const auto rows = parse_vocab_xlsx(workbook_bytes(sheet, table), limits);
    ASSERT_TRUE(rows.ok()) << rows.error().message();
    EXPECT_EQ(*rows, expected);
  }
}

TEST(ParseVocabXlsx, RefusesDamagedAndOversizedInput) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    AppError error;
  };
  const std::string no_sheets_workbook = std::string("<?xml version=\"1.0\"?><workbook ") +
                                         testing::kSheetNamespaces + "><sheets/></workbook>";
  auto no_sheets = testing::workbook_parts("");
  no_sheets[2].second = no_sheets_workbook;
  const std::string text = "word,meaning\ntree,cay\n";

  const Case cases[] = {
      {"over the input limit", std::vector<std::uint8_t>(kMaxImportBytes + 1, 0),
       AppError::xlsx("the workbook is too large: maximum 2097152 bytes, got 2097153 bytes")},
      {"not a zip file", std::vector<std::uint8_t>(text.begin(), text.end()),
       AppError::xlsx("not an XLSX (zip) file: Not a zip archive")},
      {"a zip without a workbook", testing::zip_parts({{"hello.txt", "hi"}}),
       AppError::xlsx("the package names no workbook")},
      {"a workbook without sheets", testing::zip_parts(no_sheets),
       AppError::xlsx("workbook has no worksheets")},
      {"malformed sheet XML", workbook_bytes("<row><c><v>1</v></row>"),
       AppError::xlsx("xl/worksheets/sheet1.xml: mismatched tag at line 1")},
      {"shared string that does not exist",
       workbook_bytes(R"(<row><c t="s"><v>0</v></c></row>
         <row><c t="s"><v>7</v></c><c t="s"><v>0</v></c></row>)",
                      "<si><t>a</t></si>"),
       AppError::xlsx("shared string 7 does not exist")},
      {"number that is not one", workbook_bytes(R"(<row><c><v>1</v></c></row>
         <row><c><v>12abc</v></c></row>)"),
       AppError::xlsx("invalid number in a cell: 12abc")},
      {"a word past its limit",
       workbook_bytes("<row>" + inline_cell("A1", "word") + "</row><row r=\"4\">" +
                      inline_cell("A4", std::string(301, 'w').c_str()) + inline_cell("B4", "m") +
                      "</row>"),
       AppError::invalid_input("row 4: word is too long: at most 300 characters, got 301")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = parse_vocab_xlsx(c.bytes);
    ASSERT_FALSE(rows.ok());
    EXPECT_EQ(rows.error(), c.error) << rows.error().message();
  }
}

}  // namespace
}  // namespace talmo::import
