/*
 * Maps the vocabulary, deck, import and starter-deck command names to the functions that do the
 * work on the database pool. Apart from the template command, which takes no arguments, a handler
 * reads its state and arguments by their JSON names, tests c.args.failed() once, and only then
 * dereferences the pool. A failed read gives a plain-text rejection, while an error from the work
 * itself gives a code and message record through reply_with. Handlers that need the time share one
 * clock pointer.
 */
#include "commands/vocab_commands.h"

#include "db/pool.h"
#include "decks/deck_commands.h"
#include "import/vocab_import.h"
#include "import/vocab_template.h"
#include "starter/starter_decks.h"
#include "stats/review_streak.h"
#include "vocab/deck_words.h"
#include "vocab/reset_all_data.h"
#include "vocab/vocab_edits.h"
#include "vocab/vocab_listing.h"

namespace talmo::commands {

std::vector<Command> vocab_commands(const Clock& clock) {
  // Captured by value in the handlers below, so what must stay alive is the clock itself, not this
  // function's parameter.
  const Clock* const time = &clock;
  return {
      {"import_vocab_csv",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto deck_id = c.args.i64("deckId");
         const auto csv = c.args.text("csvContent");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // Unlike the xlsx import, this one takes the file's content as text that the page has
         // already decoded.
         return reply_with(import::import_vocab_csv(*db, *time, deck_id, csv));
       }},
      {"import_vocab_xlsx",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto deck_id = c.args.i64("deckId");
         // A workbook is binary, so it is read as bytes rather than as text, which must be valid
         // JSON string content.
         const auto bytes = c.args.bytes("bytes");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(import::import_vocab_xlsx(*db, *time, deck_id, bytes));
       }},
      {"build_vocab_template_xlsx",
       without_args([] { return import::build_vocab_template_xlsx(); })},
      {"list_all_vocab",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(vocab::list_all_vocab(*db));
       }},
      {"list_deck_vocab",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         vocab::DeckWordsQuery query;
         // These fields are all required: leaving out search or limit refuses the call, whereas
         // get_my_vocab fills in defaults. The query must not be used until failed() has been
         // tested.
         query.deck_id = c.args.i64("deckId");
         query.search = c.args.text("search");
         query.offset = c.args.i64("offset");
         query.limit = c.args.i64("limit");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(vocab::list_deck_vocab(*db, query));
       }},
      {"get_my_vocab",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto list = c.args.optional_text("list");
         const auto search = c.args.optional_text("search");
         const auto offset = c.args.optional_i64("offset");
         const auto limit = c.args.optional_i64("limit");
         // Parsing the place can fail on its own, apart from the argument reads, so its result is
         // kept and tested separately after them. A bad place is an error even when no list was
         // named.
         const auto after = vocab::place_from_json(c.args.optional_value("after"));
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         if (!after) return Reply::error(after.error());
         // Without a list the reply holds both lists whole.
         std::optional<vocab::MyVocabPageQuery> page;
         // Search, offset, limit and place matter only inside this branch; without a list, page
         // stays empty and they are ignored.
         if (list) {
           // Other names must be turned away here, because the choice below treats whatever is not
           // "learning" as mastered.
           if (*list != "learning" && *list != "mastered") {
             return Reply::error(AppError::invalid_input("list must be learning or mastered"));
           }
           // Omitted values get defaults, the limit's coming from the query type itself. A call
           // with just list "mastered" becomes the mastered list with an empty search, offset 0
           // and that default limit.
           page = vocab::MyVocabPageQuery{
               .list = *list == "learning" ? vocab::MyVocabList::learning
                                           : vocab::MyVocabList::mastered,
               .search = search.value_or(""),
               .offset = offset.value_or(0),
               .limit = limit.value_or(vocab::MyVocabPageQuery{}.limit),
               .after = *after,
           };
         }
         // The streak is passed as a function rather than a value, so get_my_vocab decides when it
         // is computed. It uses the same pool and clock as the listing.
         return reply_with(vocab::get_my_vocab(
             *db, *time, [db, time] { return stats::compute_review_streak(*db, *time); }, page));
       }},
      {"delete_vocab",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto card_id = c.args.i64("cardId");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(vocab::delete_vocab(*db, *time, card_id));
       }},
      {"update_vocab",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         vocab::UpdateVocabArgs args;
         // cardId, word and meaning must be present even if just one of them changes; example
         // alone may be left out, and then arrives as an empty optional.
         args.card_id = c.args.i64("cardId");
         args.word = c.args.text("word");
         args.meaning = c.args.text("meaning");
         args.example = c.args.optional_text("example");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(vocab::update_vocab(*db, *time, args));
       }},
      {"add_vocab",
       [time](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         vocab::AddVocabArgs args;
         // The deck is kept beside the card rather than in it. Only word and meaning are required
         // of the card; the remaining fields pass through as optionals, so an omitted one stays
         // distinct from an empty text.
         args.deck_id = c.args.i64("deckId");
         args.card.word = c.args.text("word");
         args.card.meaning = c.args.text("meaning");
         args.card.example = c.args.optional_text("example");
         args.card.phon_br = c.args.optional_text("phonBr");
         args.card.phon_n_am = c.args.optional_text("phonNAm");
         args.card.pos = c.args.optional_text("pos");
         args.card.pinyin = c.args.optional_text("pinyin");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(vocab::add_vocab(*db, *time, args));
       }},
      {"list_decks",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(decks::list_decks(*db));
       }},
      {"set_deck_active",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto deck_id = c.args.i64("deckId");
         // The page sends the wanted state, not a toggle, so repeating a call asks for the same
         // state again.
         const bool active = c.args.boolean("active");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(decks::set_deck_active(*db, deck_id, active));
       }},
      {"create_deck",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto name = c.args.text("name");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(decks::create_deck(*db, name));
       }},
      {"delete_deck",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto deck_id = c.args.i64("deckId");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(decks::delete_deck(*db, deck_id));
       }},
      {"assign_card_to_deck",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto card_id = c.args.i64("cardId");
         const auto deck_id = c.args.i64("deckId");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // Both ids are plain integers, so swapping them would still compile; the card comes
         // first.
         return reply_with(decks::assign_card_to_deck(*db, card_id, deck_id));
       }},
      {"migrate_starter_to_a1",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         return reply_with(starter::migrate_starter_to_a1(*db));
       }},
      {"generate_starter_deck",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         const auto language = c.args.text("language");
         const auto level = c.args.text("level");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // Language and level are both text, so their order here matters and the compiler would
         // not catch a swap. Neither value is checked in this handler.
         return reply_with(starter::generate_starter_deck(*db, language, level));
       }},
      {"reset_all_data",
       [](CommandContext& c) {
         const auto db = c.args.state<db::DbPool>("db");
         if (c.args.failed()) return Reply::rejection(c.args.rejection());
         // No argument or confirmation is asked for: once the pool is found, the reset runs, so
         // asking the user is up to the caller.
         return reply_with(vocab::reset_all_data(*db));
       }},
  };
}

}  // namespace talmo::commands
