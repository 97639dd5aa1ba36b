#pragma once
// The parser of itemdata.txt; it holds its lexer and writes the item tables.
#include <vector>

#include "foundation/table_writer.h"
#include "lexer_object.h"

// The tables gearscan writes: the item names with their ids, and the categories of every item.
struct ItemTables {
  CUtf16LineWriter pch{"item_pch.txt"};
  CUtf16LineWriter pch2{"item_pch2.txt"};
};

class CParserForObject {
 public:
  CParserForObject(CScript& script, ItemTables& tables) : lexer(script), tables(tables) {}

  bool create() { return true; }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error or at an
  // item skill that no name table holds.
  int yyparse();

  // An item header: the item is in item_pch.txt as soon as it is read.
  void DefineItem(int itemId, TextView name);
  // A field set to a string; an item skill must be known (see `stopped`).
  void CheckString(int fieldCode, TextView text);
  // A field set to a single word, and the words of a word list once the list is read whole.
  void CheckWord(int fieldCode, TextView word);
  void CheckWordList(int fieldCode);
  // One element of a category list: a line of item_pch2.txt with the current item id.
  void WriteCategory(int category);

  CLexerForObject lexer;
  ItemTables& tables;
  int currentItemId = 0;  // id of the last item header; its category lines carry it
  bool stopped = false;   // the parse stopped at an item skill no table holds
  // The words of the list being read; the list is checked when it closes, so that its messages
  // come after those the lexer prints while reading it. Views of the script copy.
  std::vector<TextView> wordList;
};
