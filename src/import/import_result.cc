#include "import/import_result.h"

namespace talmo::import {

void to_json(Json& json, const ImportResult& result) {
  Json rows = Json::array();
  for (const LeftOutRow& row : result.left_out_rows) {
    rows.push_back({{"word", row.word},
                    {"reason", row.reason == LeftOutReason::kInDeck ? "in_deck" : "repeated"}});
  }
  json = {{"added", result.added}, {"left_out", result.left_out}, {"left_out_rows", rows}};
}

}  // namespace talmo::import
