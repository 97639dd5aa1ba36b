#include "lexer_quest.h"

#include <cstring>

#include "frame/log_printer.h"
#include "frame/token_values.h"
#include "foundation/name_table.h"

/*!include:re2c "frame/scanner_local.re" */

namespace {

CLogPrinter g_logPrinter;

using Token = missionscan::CQuestGrammar::token;

// The longest bracket text taken for a name, for fetching its place in the name table ahead.
constexpr size_t kShortText = 64;

/*!conditions:re2c*/

}  // namespace

void CLexerForQuest::BeginScript() { Begin(yycscript); }

namespace {

// Eight units side by side, and eight 16-bit lanes of compare results (all ones where the
// compare holds): the compilers' vector extension, plain SSE2 on x86-64.
using EightUnits = int16_t __attribute__((vector_size(16)));

EightUnits LoadEight(const char16_t* units) {
  EightUnits eight;
  std::memcpy(&eight, units, sizeof eight);
  return eight;
}

EightUnits EightOf(char16_t unit) {
  int16_t lane = static_cast<int16_t>(unit);
  return EightUnits{lane, lane, lane, lane, lane, lane, lane, lane};
}

bool AnyLane(EightUnits lanes) {
  uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// The first lane where a compare holds; there must be one.
size_t FirstLane(EightUnits lanes) {
  uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return halves[0] != 0 ? static_cast<size_t>(__builtin_ctzll(halves[0])) / 16
                        : 4 + static_cast<size_t>(__builtin_ctzll(halves[1])) / 16;
}

uint32_t SumOfLanes(EightUnits lanes) {
  uint16_t counts[8];
  std::memcpy(counts, &lanes, sizeof counts);
  uint32_t sum = 0;
  for (uint16_t count : counts) sum += count;
  return sum;
}

}  // namespace

void CLexerForQuest::SkipTextUnits() {
  // The rule has matched the run's first unit; the run goes on to the next bracket or to the
  // end of the units read so far (the scanner then pulls more and comes back here). Eight units
  // at a time, each lane counting the line feeds that pass through it, up to the eight that hold
  // a bracket: of those, the units before the bracket; then the last few units one at a time.
  char16_t* unit = scan.cursor - 1;
  const char16_t* end = scan.limit;
  const EightUnits opening = EightOf(u'[');
  const EightUnits closing = EightOf(u']');
  const EightUnits lineFeed = EightOf(u'\n');
  // A lane counts to at most kRounds before its count is taken, so it never wraps.
  constexpr unsigned kRounds = 0x7FFF;
  EightUnits feeds = {};
  unsigned rounds = 0;
  uint64_t lineFeeds = 0;
  bool atBracket = false;
  while (end - unit >= 8) {
    EightUnits eight = LoadEight(unit);
    EightUnits brackets = (eight == opening) | (eight == closing);
    if (AnyLane(brackets)) {
      for (const char16_t* bracket = unit + FirstLane(brackets); unit != bracket; ++unit)
        lineFeeds += *unit == u'\n';
      atBracket = true;
      break;
    }
    feeds -= eight == lineFeed;  // a compare that holds is -1 in its lane
    unit += 8;
    if (++rounds == kRounds) {
      lineFeeds += SumOfLanes(feeds);
      feeds = EightUnits{};
      rounds = 0;
    }
  }
  if (rounds != 0) lineFeeds += SumOfLanes(feeds);
  if (!atBracket)
    for (; unit != end && *unit != u'[' && *unit != u']'; ++unit) lineFeeds += *unit == u'\n';
  lineNumber += lineFeeds;
  scan.cursor = unit;
}

CLexerForQuest::TokenKind CLexerForQuest::Lex(TokenValue* value) {
  CLocalScan read(*this);
  for (;;) {
    // A bracket text is read in pieces, but its units stay in the scan buffer from its "[" on,
    // so that the text is whole when its last "]" comes.
    if (condition != yycbracket) read.StartToken();
    /*!re2c
      // Block comments nest; the script condition comes back when the outermost one closes.
      <comment> "/*"          { ++commentDepth; continue; }
      <comment> "*/"          {
        if (--commentDepth == 0) Begin(yycscript);
        continue;
      }
      <comment> "\n"          { ++lineNumber; continue; }
      <comment> [^*/\n]+      { continue; }
      <comment> [^]           { continue; }

      // A line comment ends at its newline, which is counted, or at the end of the script. It
      // is read in pieces, so a long one takes no room.
      <script> "//"           { Begin(yycline_comment); continue; }
      <line_comment> [^\n]+   { continue; }
      <line_comment> "\n"     { ++lineNumber; Begin(yycscript); continue; }

      <script> "/*"           { commentDepth = 1; Begin(yyccomment); continue; }

      <script> "quest_begin"                  { return Token::QUEST_BEGIN; }
      <script> "quest_id"                     { return Token::QUEST_ID; }
      <script> "quest_name"                   { return Token::QUEST_NAME; }
      <script> "npc_begin"                    { return Token::NPC_BEGIN; }
      <script> "npc_name"                     { return Token::NPC_NAME; }
      <script> "talked_event_begin"           { return Token::TALKED_EVENT_BEGIN; }
      <script> "talked_event_end"             { return Token::TALKED_EVENT_END; }
      <script> "talk_selected_event_begin"    { return Token::TALK_SELECTED_EVENT_BEGIN; }
      <script> "talk_selected_event_end"      { return Token::TALK_SELECTED_EVENT_END; }
      <script> "condition"                    { return Token::CONDITION; }
      <script> "choice_string"                { return Token::CHOICE_STRING; }
      <script> "handler"                      { return Token::HANDLER; }
      <script> "quest_accepted_event_begin"   { return Token::QUEST_ACCEPTED_EVENT_BEGIN; }
      <script> "quest_accepted_event_end"     { return Token::QUEST_ACCEPTED_EVENT_END; }
      <script> "my_dying_event_begin"         { return Token::MY_DYING_EVENT_BEGIN; }
      <script> "my_dying_event_end"           { return Token::MY_DYING_EVENT_END; }
      <script> "timer_fired_event_begin"      { return Token::TIMER_FIRED_EVENT_BEGIN; }
      <script> "timer_fired_event_end"        { return Token::TIMER_FIRED_EVENT_END; }
      <script> "timer_fired_ex_event_begin"   { return Token::TIMER_FIRED_EX_EVENT_BEGIN; }
      <script> "timer_fired_ex_event_end"     { return Token::TIMER_FIRED_EX_EVENT_END; }
      <script> "created_event_begin"          { return Token::CREATED_EVENT_BEGIN; }
      <script> "created_event_end"            { return Token::CREATED_EVENT_END; }
      <script> "attacked_event_begin"         { return Token::ATTACKED_EVENT_BEGIN; }
      <script> "attacked_event_end"           { return Token::ATTACKED_EVENT_END; }
      <script> "spelled_event_begin"          { return Token::SPELLED_EVENT_BEGIN; }
      <script> "spelled_event_end"            { return Token::SPELLED_EVENT_END; }
      <script> "menu_selected_event_begin"    { return Token::MENU_SELECTED_EVENT_BEGIN; }
      <script> "menu_selected_event_end"      { return Token::MENU_SELECTED_EVENT_END; }
      <script> "npc_end"                      { return Token::NPC_END; }
      <script> "quest_end"                    { return Token::QUEST_END; }
      <script> "quest_items"                  { return Token::QUEST_ITEMS; }

      // Integers beyond 32 bits wrap, as the digits are read without an overflow check.
      <script> "-"? [0-9]+ {
        read.Sync();
        value->SetNumber(TextToWrappedInt(TokenBegin(), TokenLength()));
        return Token::INTEGER;
      }
      <script> "$" ("0" | [1-9] [0-9]*) {
        read.Sync();
        value->SetNumber(TextToWrappedInt(TokenBegin() + 1, TokenLength() - 1));
        return Token::INTEGER;
      }
      <script> "-"? "-"? [0-9]+ "." [0-9]* {
        read.Sync();
        value->SetDecimal(Decimal());
        return Token::DECIMAL;
      }
      <script> "{"            { return Token::LBRACE; }
      <script> "}"            { return Token::RBRACE; }
      <script> "("            { return Token::LPAREN; }
      <script> ")"            { return Token::RPAREN; }
      <script> "="            { return Token::EQUALS; }
      <script> ","            { return Token::COMMA; }
      // Tokens no rule accepts.
      <script> [&;_]          { return Token::YYUNDEF; }

      // A bracket text: everything between the outer brackets, inner brackets and line ends
      // included. The script ending inside one drops it.
      <script> "["            { bracketDepth = 1; Begin(yycbracket); continue; }
      <bracket> "["           { ++bracketDepth; continue; }
      <bracket> "]"           {
        if (--bracketDepth > 0) continue;
        Begin(yycscript);
        read.Sync();
        value->SetText(KeepText(1, 1));
        // A short text is most often a name that the parser looks up in a moment (an item of a
        // quest's list, an NPC), so its place in the name table is fetched now. AI code is long
        // and looked up nowhere.
        if (value->text.size <= kShortText) g_precompiledHeader.Prefetch(value->text);
        return Token::BRACKET_TEXT;
      }
      <bracket> [^[\]]        {
        read.Sync();
        SkipTextUnits();
        read.cursor = scan.cursor;
        continue;
      }

      <script> [A-Za-z] [A-Za-z0-9_]* | "_" [A-Za-z0-9_]+ {
        read.Sync();
        value->SetText(KeepText());
        return Token::IDENTIFIER;
      }
      // A line end with the blanks around it (the next line's indent) is one match.
      <script> [ \t\r]+       { continue; }
      <script> [ \t\r]* "\n" [ \t\r]* { ++lineNumber; continue; }
      <script> [^] {
        read.Sync();
        g_logPrinter.PrintLog(u"[LEXER_ERROR] Invalid char = %s", TokenText().c_str());
        continue;
      }

      // A comment still open at the end of the script takes the rest of it.
      <script, comment, line_comment, bracket> $ { return Token::YYEOF; }
    */
  }
}
