%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {gearscan}
%define api.parser.class {CObjectGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForObject& lexer}
%parse-param {CParserForObject& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForObject;
class CParserForObject;
}

%code {
#include "parser_object.h"

#include "frame/checker_main.h"
#include "frame/log_printer.h"
#include "foundation/name_table.h"
#include "object_fields.h"
#include "object_words.h"

namespace {

CLogPrinter g_logPrinter;

}  // namespace
}

%token ITEM_BEGIN ITEM_END ITEM_CATEGORY_ID DEFAULT_ACTION SET_BEGIN SET_END
// Text tokens are views of the script copy, which lives as long as the parser.
%token <text> STRING WORD
%token <number> ID CLASS INT
%token <decimal> DOUBLE
%token SETITEM_SLOT_UNDERWEAR SETITEM_SLOT_REAR SETITEM_SLOT_LEAR SETITEM_SLOT_NECK
%token SETITEM_SLOT_RFINGER SETITEM_SLOT_LFINGER SETITEM_SLOT_HEAD SETITEM_SLOT_RHAND
%token SETITEM_SLOT_LHAND SETITEM_SLOT_GLOVES SETITEM_SLOT_CHEST SETITEM_SLOT_LEGS
%token SETITEM_SLOT_FEET SETITEM_SLOT_BACK SETITEM_SLOT_RLHAND SETITEM_ADDITIONAL
%token SETITEM_SET_SKILL SETITEM_P_DEF_INC SETITEM_M_DEF_INC SETITEM_HP_INC SETITEM_MP_INC
%token SETITEM_MOVE_SPEED_INC SETITEM_BREATHE_INC SETITEM_MR_INC SETITEM_CAST_SPEED_INC

// The punctuation marks.
%token LBRACE "{" RBRACE "}" SEMICOLON ";" EQUALS "="

%start object_defines

%%

object_defines
  : object_defines object_define
  | object_defines set_define
  | %empty
  ;

set_define
  : setitem_define
  ;

/* Item sets are checked for their form only. */
setitem_define
  : SET_BEGIN set_class_define set_assigns SET_END
  ;

set_class_define
  : INT
  ;

set_assigns
  : set_assigns set_assign
  | %empty
  ;

set_assign
  : SETITEM_SLOT_UNDERWEAR "=" INT
  | SETITEM_SLOT_REAR "=" INT
  | SETITEM_SLOT_LEAR "=" INT
  | SETITEM_SLOT_NECK "=" INT
  | SETITEM_SLOT_RFINGER "=" INT
  | SETITEM_SLOT_LFINGER "=" INT
  | SETITEM_SLOT_HEAD "=" INT
  | SETITEM_SLOT_RHAND "=" INT
  | SETITEM_SLOT_LHAND "=" INT
  | SETITEM_SLOT_GLOVES "=" INT
  | SETITEM_SLOT_CHEST "=" INT
  | SETITEM_SLOT_LEGS "=" INT
  | SETITEM_SLOT_FEET "=" INT
  | SETITEM_SLOT_BACK "=" INT
  | SETITEM_SLOT_RLHAND "=" INT
  | SETITEM_ADDITIONAL "=" STRING
  | SETITEM_SET_SKILL "=" STRING
  | SETITEM_P_DEF_INC "=" "{" INT ";" INT "}"
  | SETITEM_M_DEF_INC "=" "{" INT ";" INT "}"
  | SETITEM_HP_INC "=" "{" INT ";" INT "}"
  | SETITEM_MP_INC "=" "{" INT ";" INT "}"
  | SETITEM_MOVE_SPEED_INC "=" "{" INT ";" INT "}"
  | SETITEM_BREATHE_INC "=" "{" INT ";" INT "}"
  | SETITEM_MR_INC "=" "{" INT ";" INT "}"
  | SETITEM_CAST_SPEED_INC "=" "{" INT ";" INT "}"
  ;

object_define
  : item_define
  ;

item_define
  : ITEM_BEGIN class_define assigns ITEM_END
  ;

class_define
  : CLASS INT STRING { parser.DefineItem($2, $3); }
  ;

assigns
  : assigns assign
  | %empty
  ;

assign
  : ID "=" CLASS {
      if ($1 != kFieldItemType)
        g_logPrinter.PrintLog(u"ID[%s] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.",
                              ObjectFieldName($1));
    }
  | ID "=" STRING {
      parser.CheckString($1, $3);
      if (parser.stopped) YYABORT;
    }
  | ID "=" WORD { parser.CheckWord($1, $3); }
  | ID "=" INT
  | ID "=" DOUBLE
  | ID "=" "{" int_list "}"
  | ID "=" "{" "}"
  | ITEM_CATEGORY_ID "=" "{" category_int_list "}"
  | ITEM_CATEGORY_ID "=" "{" "}"
  | DEFAULT_ACTION "=" INT
  | ID "=" "{" word_list "}" { parser.CheckWordList($1); }
  ;

/* The numbers of a number list are not used. */
int_list
  : int_list ";" INT
  | INT
  ;

category_int_list
  : category_int_list ";" INT { parser.WriteCategory($3); }
  | INT { parser.WriteCategory($1); }
  ;

word_list
  : word_list ";" WORD { parser.wordList.push_back($3); }
  | WORD {
      parser.wordList.clear();
      parser.wordList.push_back($1);
    }
  ;

%%

void gearscan::CObjectGrammar::error(const std::string&) { ReportSyntaxError(); }

// The generated parser moves every symbol through many small stack functions; flattening them
// into the parse loop takes a good part off the time of a big script.
[[gnu::flatten]] int CParserForObject::yyparse() {
  gearscan::CObjectGrammar grammar(lexer, *this);
  return grammar.parse();
}

void CParserForObject::DefineItem(int itemId, TextView name) {
  // The item's class is not kept.
  currentItemId = itemId;
  tables.pch.WriteNameLine(name, itemId);
}

void CParserForObject::CheckString(int fieldCode, TextView text) {
  // An item skill must be a skill the tables know; "none" stands for no skill. An unknown skill
  // ends the run. The name is compared up to its first NUL unit, as the tables hold it.
  if (fieldCode != kFieldItemSkill) return;
  std::u16string_view skill = text.View();
  skill = skill.substr(0, skill.find(u'\0'));
  if (skill == u"none" || g_precompiledHeader.Find(skill) != -1) return;
  g_logPrinter.PrintLog(u"Undefined skill name [%s] in line [%lld]", WideString(skill).c_str(),
                        lexer.MessageLine());
  stopped = true;
}

void CParserForObject::CheckWord(int fieldCode, TextView word) {
  if (ItemWords().Find(fieldCode, word) == -1)
    g_logPrinter.PrintLog(u"Undefined id. id=word[%s]", word.Str().c_str());
}

void CParserForObject::CheckWordList(int fieldCode) {
  // A word the field does not have is reported; the values are not kept.
  for (TextView word : wordList)
    if (ItemWords().Find(fieldCode, word) == -1)
      g_logPrinter.PrintLog(u"Undefined word[%s]", word.Str().c_str());
  wordList.clear();
}

void CParserForObject::WriteCategory(int category) { tables.pch2.WritePairLine(category, currentItemId); }
