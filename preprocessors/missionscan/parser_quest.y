%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {missionscan}
%define api.parser.class {CQuestGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForQuest& lexer}
%parse-param {CParserForQuest& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForQuest;
class CParserForQuest;
}

%code {
#include "parser_quest.h"

#include <algorithm>

#include "frame/checker_main.h"
#include "frame/log_printer.h"
#include "foundation/name_table.h"
#include "fstring_table.h"

namespace {
CLogPrinter g_logPrinter;
}
}

%token <text> BRACKET_TEXT IDENTIFIER
%token <number> INTEGER
%token <decimal> DECIMAL
%token QUEST_BEGIN QUEST_ID QUEST_NAME NPC_BEGIN NPC_NAME
%token TALKED_EVENT_BEGIN TALKED_EVENT_END TALK_SELECTED_EVENT_BEGIN TALK_SELECTED_EVENT_END
%token CONDITION CHOICE_STRING HANDLER
%token QUEST_ACCEPTED_EVENT_BEGIN QUEST_ACCEPTED_EVENT_END MY_DYING_EVENT_BEGIN MY_DYING_EVENT_END
%token ATTACKED_EVENT_BEGIN ATTACKED_EVENT_END SPELLED_EVENT_BEGIN SPELLED_EVENT_END
%token TIMER_FIRED_EVENT_BEGIN TIMER_FIRED_EVENT_END TIMER_FIRED_EX_EVENT_BEGIN TIMER_FIRED_EX_EVENT_END
%token CREATED_EVENT_BEGIN CREATED_EVENT_END MENU_SELECTED_EVENT_BEGIN MENU_SELECTED_EVENT_END
%token NPC_END QUEST_END QUEST_ITEMS

// The punctuation marks.
%token LBRACE "{" RBRACE "}" LPAREN "(" RPAREN ")" EQUALS "=" COMMA ","

%nterm <text> choice_value handler

%start quest_file

// The actions that print or write run as soon as the last token of their rule (or the token
// before them, inside a rule) has been read: the states after those tokens reduce without
// reading a look-ahead, so messages name that token's line and come before anything the lexer
// says about the text after it.

%%

quest_file
  : quests
  ;

quests
  : quests quest { lexer.EndRecord(); }
  | %empty
  ;

quest
  : QUEST_BEGIN QUEST_ID "=" INTEGER QUEST_NAME "=" BRACKET_TEXT { parser.BeginQuest($4, $7); }
    opt_items npcs QUEST_END
  ;

opt_items
  : items_decl
  | %empty
  ;

items_decl
  : QUEST_ITEMS "=" "{" opt_item_list "}" { parser.WriteQuestItems(); }
  ;

opt_item_list
  : item_list
  | %empty
  ;

item_list
  : item_list "," BRACKET_TEXT { parser.AddQuestItem($3); }
  | BRACKET_TEXT { parser.AddQuestItem($1); }
  ;

npcs
  : npcs npc_section
  | %empty
  ;

npc_section
  : NPC_BEGIN NPC_NAME "=" BRACKET_TEXT { parser.BeginNpc($4); } events NPC_END
  ;

events
  : events event { lexer.EndRecord(); }
  | %empty
  ;

event
  : TALKED_EVENT_BEGIN talk TALKED_EVENT_END { parser.FileTalkRecord(QuestEvent::kTalked); }
  | TALK_SELECTED_EVENT_BEGIN talk TALK_SELECTED_EVENT_END {
      parser.FileTalkRecord(QuestEvent::kTalkSelected);
    }
  | QUEST_ACCEPTED_EVENT_BEGIN handler QUEST_ACCEPTED_EVENT_END {
      parser.FileRecord(QuestEvent::kQuestAccepted, $2);
    }
  | MY_DYING_EVENT_BEGIN handler MY_DYING_EVENT_END { parser.FileRecord(QuestEvent::kMyDying, $2); }
  | ATTACKED_EVENT_BEGIN handler ATTACKED_EVENT_END { parser.FileRecord(QuestEvent::kAttacked, $2); }
  | SPELLED_EVENT_BEGIN handler SPELLED_EVENT_END { parser.FileRecord(QuestEvent::kSpelled, $2); }
  | TIMER_FIRED_EVENT_BEGIN handler TIMER_FIRED_EVENT_END {
      parser.FileRecord(QuestEvent::kTimerFired, $2);
    }
  | TIMER_FIRED_EX_EVENT_BEGIN handler TIMER_FIRED_EX_EVENT_END {
      parser.FileRecord(QuestEvent::kTimerFiredEx, $2);
    }
  | CREATED_EVENT_BEGIN handler CREATED_EVENT_END { parser.FileRecord(QuestEvent::kCreated, $2); }
  | MENU_SELECTED_EVENT_BEGIN handler MENU_SELECTED_EVENT_END {
      parser.FileRecord(QuestEvent::kMenuSelected, $2);
    }
  ;

// The condition, choice and handler of the two talk kinds.
talk
  : CONDITION { parser.conditionLine = lexer.MessageLine(); }
    "=" BRACKET_TEXT CHOICE_STRING "=" choice_value handler { parser.TakeTalkTexts($4, $7, $8); }
  ;

choice_value
  : BRACKET_TEXT { $$.Set($1); }
  | INTEGER { $$.Set(parser.ChoiceByNumber($1)); }
  ;

// A handler's parameter names and its AI code; the line is that of the ")".
handler
  : HANDLER "(" param_list ")" { parser.handlerLine = lexer.MessageLine(); } "=" BRACKET_TEXT {
      $$.Set($7);
    }
  ;

// A list may begin with "," (the empty list, then the names after it).
param_list
  : param_list "," IDENTIFIER { parser.AddHandlerParam($3); }
  | param_list "," QUEST_ID { parser.AddHandlerParam(u"quest_id"); }
  | IDENTIFIER { parser.handlerParams.clear(); parser.AddHandlerParam($1); }
  | QUEST_ID { parser.handlerParams.clear(); parser.AddHandlerParam(u"quest_id"); }
  | %empty { parser.handlerParams.clear(); }
  ;

%%

void missionscan::CQuestGrammar::error(const std::string&) { ReportSyntaxError(); }

// The lexer and the generated parser's stack functions flattened into the parse loop, where the
// lexer keeps its scanner's registers in machine registers.
[[gnu::flatten]] int CParserForQuest::yyparse() {
  missionscan::CQuestGrammar grammar(lexer, *this);
  return grammar.parse();
}

bool CParserForQuest::create() {
  LoadFString(u"fstring.txt");
  return true;
}

void CParserForQuest::BeginQuest(int id, TextView name) {
  questId = id;
  questName = name.Str();
  filedQuestName_ = questName;
  tables.pch.WriteNameLine(name, id, u"\t");
}

void CParserForQuest::AddQuestItem(TextView name) {
  int number = g_precompiledHeader.Find(name);
  if (number == -1) {
    g_logPrinter.PrintLog(u"Undefind item name[%s] in line[%lld]", name.Str().c_str(),
                          lexer.MessageLine());
    return;
  }
  itemIds.push_back(number);
}

void CParserForQuest::WriteQuestItems() {
  // "%d %d " of the quest id and the item count, then "%d " of each item id.
  CUtf16LineWriter& line = tables.pch2;
  line.WriteNumber(questId);
  line.WriteUnits(u" ");
  line.WriteNumber(static_cast<int>(itemIds.size()));
  line.WriteUnits(u" ");
  for (int id : itemIds) {
    line.WriteNumber(id);
    line.WriteUnits(u" ");
  }
  line.WriteUnits(u"\r\n");
  // Every list starts empty: no quest repeats the items of an earlier one.
  itemIds.clear();
}

void CParserForQuest::BeginNpc(TextView name) {
  if (g_precompiledHeader.Find(name) == -1)
    g_logPrinter.PrintLog(u"Undefined npc name[%s] in line [%lld]", name.Str().c_str(),
                          lexer.MessageLine());
  npcName = name.Str();
  npc_ = nullptr;
}

TextView CParserForQuest::ChoiceByNumber(int number) {
  const char16_t* text = FString(number, {0, 0, 0, 0, 0});
  std::u16string_view view(text);
  if (view.empty()) g_logPrinter.PrintLog(u"Undefined formated string(%d)", number);
  return {view.data(), view.size()};
}

void CParserForQuest::TakeTalkTexts(TextView condition, TextView choice, TextView handler) {
  conditionText = condition;
  choiceText = choice;
  handlerCode = handler;
}

void CParserForQuest::FileTalkRecord(QuestEvent kind) {
  File(kind, conditionText, choiceText, conditionLine);
}

void CParserForQuest::FileRecord(QuestEvent kind, TextView handler) {
  handlerCode = handler;
  File(kind, kNoConditionText, kNoChoiceText, kNoConditionLine);
}

void CParserForQuest::File(QuestEvent kind, std::u16string_view condition,
                           std::u16string_view choice, long long line) {
  // A record lists each parameter name once, in code-unit order.
  std::sort(handlerParams.begin(), handlerParams.end());
  handlerParams.erase(std::unique(handlerParams.begin(), handlerParams.end()), handlerParams.end());
  // The section's NPC is looked up once, for its first block.
  if (npc_ == nullptr) npc_ = &g_questHandlers.Npc(npcName);
  g_questHandlers.File(kind, *npc_,
                       {questId, filedQuestName_, condition, choice, handlerCode, line, handlerLine,
                        handlerParams});
  filedQuestName_ = g_questHandlers.LastQuestName();
}
