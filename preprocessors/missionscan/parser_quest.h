#pragma once
// The parser of questdata.txt; it holds its lexer, writes quest_pch.txt and quest_pch2.txt, and
// files every event block as a quest record for the merge phase.
#include <vector>

#include "foundation/table_writer.h"
#include "lexer_quest.h"
#include "quest_records.h"

// The tables the quest phase writes.
struct QuestTables {
  CUtf16LineWriter pch{"quest_pch.txt"};    // "[name]\tnumber\r\n" per quest
  CUtf16LineWriter pch2{"quest_pch2.txt"};  // quest number, item count and items per item list
};

class CParserForQuest {
 public:
  CParserForQuest(CScript& script, QuestTables& tables) : lexer(script), tables(tables) {}

  // Loads the formatted-string table fstring.txt, whatever it holds.
  bool create();

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  // The quest's number and name are known: its quest_pch.txt line is written at once.
  void BeginQuest(int id, TextView name);
  // An item name of the quest's list: its number joins the list, or it is reported.
  void AddQuestItem(TextView name);
  // The end of an item list: its quest_pch2.txt line.
  void WriteQuestItems();
  // An NPC section's name: the section's events are filed under it, known or not.
  void BeginNpc(TextView name);
  // A choice given as the number of a formatted string: the string, possibly empty.
  TextView ChoiceByNumber(int number);
  // A parameter name of the handler being read.
  void AddHandlerParam(std::u16string_view name) { handlerParams.push_back(name); }
  // The texts of a talk block, held when its handler has been read.
  void TakeTalkTexts(TextView condition, TextView choice, TextView handler);
  // The end of an event block: its record is filed. Talk kinds carry the texts taken above;
  // the others the fixed condition and choice texts.
  void FileTalkRecord(QuestEvent kind);
  void FileRecord(QuestEvent kind, TextView handler);

  CLexerForQuest lexer;
  QuestTables& tables;

  // The quest's and the NPC's names are held for all their blocks, across many records of the
  // lexer's text store: they are copied.
  int questId = 0;
  WideString questName;
  WideString npcName;
  // The texts of the block being read are views: the lexer keeps a token's text until the
  // grammar calls lexer.EndRecord() after the block has been filed. A choice by number is a view
  // of the formatted-string table's result, which lives until the table is asked again: by the
  // next block's choice.
  std::u16string_view conditionText;
  std::u16string_view choiceText;
  std::u16string_view handlerCode;
  long long conditionLine = kNoConditionLine;
  long long handlerLine = 0;
  // The parameter names as listed, views of the lexer's texts like the above; put in order and
  // made unique when the block is filed. One vector for all blocks: no allocation per block.
  std::vector<std::u16string_view> handlerParams;
  std::vector<int> itemIds;  // the numbers of the current item list, in script order

 private:
  // Files the block just read with the given condition and choice.
  void File(QuestEvent kind, std::u16string_view condition, std::u16string_view choice, long long line);

  QuestNpc* npc_ = nullptr;  // the record store's NPC of the section, once a block is filed
  // The quest name as the records are filed with it: questName until the quest's first record
  // is filed, then the store's copy, which the store knows again without comparing the names.
  std::u16string_view filedQuestName_;
};
