%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {missionscan}
%define api.parser.class {CMergeGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForMerge& lexer}
%parse-param {CParserForMerge& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForMerge;
class CParserForMerge;
}

%code {
#include "parser_merge.h"

#include "frame/checker_main.h"
}

// A word: a run of units that are no blank, line end or one of ( ) * , / : { }.
%token <text> AI_WORD
%token AI_CLASS AI_EVENT_HANDLER
%token TALKED TALK_SELECTED QUEST_ACCEPTED MY_DYING ATTACKED SPELLED TIMER_FIRED TIMER_FIRED_EX
%token CREATED MENU_SELECTED
%token AI_HANDLER

// The punctuation marks.
%token LBRACE "{" RBRACE "}" LPAREN "(" RPAREN ")" COMMA "," COLON ":"

%nterm <number> event_kind

%start ai_file

%%

ai_file
  : ai_items
  ;

// Every item of the script is a step of this one list, so a token costs the parser one shift and
// one reduction. Each reduction that writes runs as soon as its last token is read, before the
// lexer reads on: its text goes in front of that token (a ")" or "}") or right after it (a "{").
// Each reduction also tells the lexer that the parser stands between items, where the items
// that do nothing (a word, "(", ")", ",", ":") need not be handed over at all, nor the braces
// that only count the depth.
ai_items
  : %empty                               { lexer.BetweenItems(); }
  | ai_items class_name ":" AI_WORD "{"  { parser.BeginClass(); lexer.BetweenItems(); }
  | ai_items class_name "{"              { parser.BeginClass(); lexer.BetweenItems(); }
  | ai_items AI_EVENT_HANDLER event_kind "(" param_names {
      // The header's ")" is read: the missing names go in front of it.
      parser.CompleteParams(static_cast<QuestEvent>($3));
    } ")" "{" {
      parser.InsertHandlerCode(static_cast<QuestEvent>($3));
      lexer.BetweenItems();
    }
  // An EventHandler of no quest kind: the event name is an ordinary word. This reduction alone
  // comes after the lexer has read the next token (the parser looks at it for a quest kind),
  // which may yet begin a class header: the lexer is not told (the next item tells it).
  | ai_items AI_EVENT_HANDLER
  | ai_items AI_HANDLER  { parser.hasHandlerSection = 1; lexer.BetweenItems(); }
  | ai_items AI_WORD     { lexer.BetweenItems(); }
  | ai_items ":"         { lexer.BetweenItems(); }
  | ai_items "{"         { parser.OpenBrace(); lexer.BetweenItems(); }
  | ai_items "}"         { parser.CloseBrace(); lexer.BetweenItems(); }
  | ai_items "("         { lexer.BetweenItems(); }
  | ai_items ")"         { lexer.BetweenItems(); }
  | ai_items ","         { lexer.BetweenItems(); }
  ;

// The class name is taken as soon as it is read, while its text is still at hand; the class
// begins at its "{".
class_name
  : AI_CLASS AI_WORD  { parser.pendingClassName = $2; }
  ;

event_kind
  : TALKED          { $$ = static_cast<int>(QuestEvent::kTalked); }
  | TALK_SELECTED   { $$ = static_cast<int>(QuestEvent::kTalkSelected); }
  | QUEST_ACCEPTED  { $$ = static_cast<int>(QuestEvent::kQuestAccepted); }
  | MY_DYING        { $$ = static_cast<int>(QuestEvent::kMyDying); }
  | ATTACKED        { $$ = static_cast<int>(QuestEvent::kAttacked); }
  | SPELLED         { $$ = static_cast<int>(QuestEvent::kSpelled); }
  | TIMER_FIRED     { $$ = static_cast<int>(QuestEvent::kTimerFired); }
  | TIMER_FIRED_EX  { $$ = static_cast<int>(QuestEvent::kTimerFiredEx); }
  | CREATED         { $$ = static_cast<int>(QuestEvent::kCreated); }
  | MENU_SELECTED   { $$ = static_cast<int>(QuestEvent::kMenuSelected); }
  ;

// A list may begin with "," (an empty list, then names) but not end with one.
param_names
  : param_names "," AI_WORD  { parser.headerParams.Add($3); }
  | AI_WORD                  { parser.headerParams.Clear(); parser.headerParams.Add($1); }
  | %empty                   { parser.headerParams.Clear(); }
  ;

%%

void missionscan::CMergeGrammar::error(const std::string&) { ReportSyntaxError(); }

int CParserForMerge::yyparse() {
  missionscan::CMergeGrammar grammar(lexer, *this);
  return grammar.parse();
}

void CParserForMerge::BeginClass() {
  className = pendingClassName;
  classNpc_ = handlers_.FindNpc(className);
  hasKindHandler.fill(0);
  hasHandlerSection = 0;
  // Added to the depth, not set: a class header inside an unclosed block nests.
  OpenBrace();
}

void CParserForMerge::CompleteParams(QuestEvent kind) {
  hasKindHandler[static_cast<int>(kind)] = 1;
  code_.clear();
  generator_.WriteHandlerParams(kind, classNpc_, headerParams.Sorted(), code_);
  lexer.WriteBeforeToken(code_);
}

void CParserForMerge::InsertHandlerCode(QuestEvent kind) {
  OpenBrace();
  code_.clear();
  generator_.WriteHandlerCode(kind, classNpc_, false, code_);
  lexer.WriteAfterToken(code_);
}

void CParserForMerge::CloseBrace() {
  // The class ends where the depth comes back to exactly 0, whichever "}" that is.
  if (!lexer.CloseBrace()) return;
  unsigned kindsWithRecords = classNpc_ == nullptr ? 0u : classNpc_->kinds;
  if (kindsWithRecords == 0) return;
  code_.clear();
  for (int index = 0; index < kQuestEventCount; ++index) {
    QuestEvent kind = static_cast<QuestEvent>(index);
    if (hasKindHandler[index] == 0 && (kindsWithRecords & KindBit(kind)))
      AppendHandler(kind);
  }
  lexer.WriteBeforeToken(code_);
}

void CParserForMerge::AppendHandler(QuestEvent kind) {
  if (hasHandlerSection == 0) {
    code_.append(u"handler:\r\n");
    hasHandlerSection = 1;
  }
  // "\tEventHandler TALKED(" and so on: the header of the kind's event, as a script writes it.
  code_.append(u"\tEventHandler ");
  code_.append(kQuestEventNames[static_cast<int>(kind)]);
  code_.append(u"(");
  generator_.WriteHandlerParams(kind, classNpc_, {}, code_);
  code_.append(u")\r\n\t{\r\n");
  generator_.WriteHandlerCode(kind, classNpc_, true, code_);
  code_.append(u"\t}\r\n\r\n");
}
