#pragma once
// The parser of ai_script.txt. While its lexer copies the script to ai_merged.txt, it puts the
// quest code of each class in: the parameters and the block of every quest kind's EventHandler
// the class has, and at the class's closing "}" a new handler for every quest kind it lacks.
#include <array>
#include <string_view>

#include "frame/script.h"
#include "foundation/table_writer.h"
#include "lexer_merge.h"
#include "quest_handler_generator.h"
#include "quest_records.h"

class CParserForMerge {
 public:
  // The code comes from the quest records in handlers; the copy of the script with it goes to
  // merged.
  CParserForMerge(CScript& script, const CQuestHandlers& handlers, CUtf16LineWriter& merged)
      : lexer(script, merged), handlers_(handlers), classNpc_(handlers.FindNpc(className)) {}

  bool create() { return true; }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  // A class header's "{": the class whose name was read begins, inside whatever block is open.
  void BeginClass();
  // An EventHandler header of the kind before its ")": the parameter names the kind's quest code
  // needs and the header lacks.
  void CompleteParams(QuestEvent kind);
  // After the header's "{": the kind's quest code.
  void InsertHandlerCode(QuestEvent kind);
  // A "{" of any other block.
  void OpenBrace() { lexer.OpenBrace(); }
  // A "}": the one that closes the class gets the handlers the class lacks in front of it.
  void CloseBrace();

  CLexerForMerge lexer;

  WideString className;         // the class being read; empty before the first
  WideString pendingClassName;  // the name of a class header not yet at its "{"
  CHeaderParams headerParams;   // the parameter names of the EventHandler header being read
  std::array<int, kQuestEventCount> hasKindHandler{};  // the class has a header of the kind
  int hasHandlerSection = 0;  // the class holds the keyword "handler", or got "handler:"

 private:
  // A handler of the kind for the class's records, added to code_.
  void AppendHandler(QuestEvent kind);

  const CQuestHandlers& handlers_;
  // The records filed under className (null when none): looked up as the class begins.
  const QuestNpc* classNpc_;
  CQuestHandlerGenerator generator_;
  WideString code_;  // generated text on its way to ai_merged.txt
};
