%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {gearscan}
%define api.parser.class {CObjectGrammar}
%define api.value.type variant
%define api.token.constructor
%parse-param {CParserForObject& parser}

%code requires {
#include <string_view>
#include <vector>

#include "platform/wide_string.h"
class CParserForObject;
}

%code {
#include "parser_object.h"

#include <string_view>

#include "checkers/frame/driver.h"
#include "checkers/frame/log_printer.h"
#include "foundation/name_table.h"
#include "item_fields.h"
#include "object_words.h"
#include "platform/wide_format.h"

#define yylex parser.lexer.Lex

namespace {

CLogPrinter g_logPrinter;

// The values of the words for the field, in order; a word the field does not have is reported
// and left out.
std::vector<int> TranslateWordList(int fieldCode, const std::vector<std::u16string_view>& words);

// The item names table line: the item's name and id.
void WriteItemLine(CParserForObject& parser, std::u16string_view name, int itemId);
// The text up to its first NUL unit, as a "%s" conversion takes it.
std::u16string_view UpToNul(std::u16string_view text);
// The categories table line: a category of the current item, and the item's id.
void WriteCategoryLine(CParserForObject& parser, int category);

}  // namespace
}

%token ITEM_BEGIN ITEM_END ITEM_CATEGORY_ID DEFAULT_ACTION SET_BEGIN SET_END
// Text tokens are views of the script copy, which lives as long as the parser.
%token <std::u16string_view> STRING WORD
%token <int> ID CLASS INT
%token <double> DOUBLE
%token SETITEM_SLOT_UNDERWEAR SETITEM_SLOT_REAR SETITEM_SLOT_LEAR SETITEM_SLOT_NECK
%token SETITEM_SLOT_RFINGER SETITEM_SLOT_LFINGER SETITEM_SLOT_HEAD SETITEM_SLOT_RHAND
%token SETITEM_SLOT_LHAND SETITEM_SLOT_GLOVES SETITEM_SLOT_CHEST SETITEM_SLOT_LEGS
%token SETITEM_SLOT_FEET SETITEM_SLOT_BACK SETITEM_SLOT_RLHAND SETITEM_ADDITIONAL
%token SETITEM_SET_SKILL SETITEM_P_DEF_INC SETITEM_M_DEF_INC SETITEM_HP_INC SETITEM_MP_INC
%token SETITEM_MOVE_SPEED_INC SETITEM_BREATHE_INC SETITEM_MR_INC SETITEM_CAST_SPEED_INC

%nterm <std::vector<std::u16string_view>> word_list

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
  : SETITEM_SLOT_UNDERWEAR '=' INT
  | SETITEM_SLOT_REAR '=' INT
  | SETITEM_SLOT_LEAR '=' INT
  | SETITEM_SLOT_NECK '=' INT
  | SETITEM_SLOT_RFINGER '=' INT
  | SETITEM_SLOT_LFINGER '=' INT
  | SETITEM_SLOT_HEAD '=' INT
  | SETITEM_SLOT_RHAND '=' INT
  | SETITEM_SLOT_LHAND '=' INT
  | SETITEM_SLOT_GLOVES '=' INT
  | SETITEM_SLOT_CHEST '=' INT
  | SETITEM_SLOT_LEGS '=' INT
  | SETITEM_SLOT_FEET '=' INT
  | SETITEM_SLOT_BACK '=' INT
  | SETITEM_SLOT_RLHAND '=' INT
  | SETITEM_ADDITIONAL '=' STRING
  | SETITEM_SET_SKILL '=' STRING
  | SETITEM_P_DEF_INC '=' '{' INT ';' INT '}'
  | SETITEM_M_DEF_INC '=' '{' INT ';' INT '}'
  | SETITEM_HP_INC '=' '{' INT ';' INT '}'
  | SETITEM_MP_INC '=' '{' INT ';' INT '}'
  | SETITEM_MOVE_SPEED_INC '=' '{' INT ';' INT '}'
  | SETITEM_BREATHE_INC '=' '{' INT ';' INT '}'
  | SETITEM_MR_INC '=' '{' INT ';' INT '}'
  | SETITEM_CAST_SPEED_INC '=' '{' INT ';' INT '}'
  ;

object_define
  : item_define
  ;

item_define
  : ITEM_BEGIN class_define assigns ITEM_END
  ;

class_define
  : CLASS INT STRING {
      // The item is in item_pch.txt as soon as its header is read; its class is not kept.
      parser.currentItemId = $2;
      WriteItemLine(parser, $3, $2);
    }
  ;

assigns
  : assigns assign
  | %empty
  ;

assign
  : ID '=' CLASS {
      if ($1 != kFieldItemType)
        g_logPrinter.PrintLog(0, u"ID[%s] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.",
                              ObjectFieldName($1));
    }
  | ID '=' STRING {
      // An item skill must be a skill the tables know; "none" stands for no skill. An unknown
      // skill ends the run.
      std::u16string_view skill = UpToNul($3);
      if ($1 == kFieldItemSkill && skill != u"none" && g_precompiledHeader.Find(skill) == -1) {
        g_logPrinter.PrintLog(0, u"Undefined skill name [%s] in line [%d]",
                              WideString(skill).c_str(), parser.lexer.lineNumber + 1);
        parser.undefinedItemSkill = true;
        YYABORT;
      }
    }
  | ID '=' WORD {
      if (FindWordValue($1, $3) == -1)
        g_logPrinter.PrintLog(0, u"Undefined id. id=word[%s]", WideString($3).c_str());
    }
  | ID '=' INT
  | ID '=' DOUBLE
  | ID '=' '{' int_list '}'
  | ID '=' '{' '}'
  | ITEM_CATEGORY_ID '=' '{' category_int_list '}'
  | ITEM_CATEGORY_ID '=' '{' '}'
  | DEFAULT_ACTION '=' INT
  | ID '=' '{' word_list '}' { TranslateWordList($1, $4); }
  ;

/* The numbers of a number list are not used. */
int_list
  : int_list ';' INT
  | INT
  ;

category_int_list
  : category_int_list ';' INT { WriteCategoryLine(parser, $3); }
  | INT { WriteCategoryLine(parser, $1); }
  ;

word_list
  : word_list ';' WORD {
      $$ = std::move($1);
      $$.push_back(std::move($3));
    }
  | WORD { $$.push_back(std::move($1)); }
  ;

%%

namespace {

std::vector<int> TranslateWordList(int fieldCode, const std::vector<std::u16string_view>& words) {
  std::vector<int> values;
  values.reserve(words.size());
  for (std::u16string_view word : words) {
    int value = FindWordValue(fieldCode, word);
    if (value == -1) {
      g_logPrinter.PrintLog(0, u"Undefined word[%s]", WideString(word).c_str());
      continue;
    }
    values.push_back(value);
  }
  return values;
}

std::u16string_view UpToNul(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

void WriteItemLine(CParserForObject& parser, std::u16string_view name, int itemId) {
  std::u16string_view shown = UpToNul(name);
  parser.tableLine.clear();
  parser.tableLine.push_back(u'[');
  parser.tableLine.append(shown.data(), shown.size());
  platform::AppendFormat(parser.tableLine, u"]\t=\t%d\r\n", itemId);
  WriteItemPch(parser.tableLine.c_str());
}

void WriteCategoryLine(CParserForObject& parser, int category) {
  parser.tableLine.clear();
  platform::AppendFormat(parser.tableLine, u"%d\t=\t%d\r\n", category, parser.currentItemId);
  WriteItemPch2(parser.tableLine.c_str());
}

}  // namespace

void gearscan::CObjectGrammar::error(const std::string&) { ReportSyntaxError(); }

int CParserForObject::yyparse() {
  gearscan::CObjectGrammar grammar(*this);
  return grammar.parse();
}

CUtf16LineWriter g_pchFile("item_pch.txt");
CUtf16LineWriter g_pch2File("item_pch2.txt");

void WriteItemPch(const char16_t* text) { g_pchFile.Write(text); }
void WriteItemPch2(const char16_t* text) { g_pch2File.Write(text); }
