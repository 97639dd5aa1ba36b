#pragma once
// The AI code the merge phase puts into ai_merged.txt for the quest records of a class: the
// parameter names a handler header lacks, and the block that runs the quests' handler code.
#include <span>
#include <string_view>
#include <vector>

#include "platform/wide_string.h"
#include "quest_records.h"

// The parameter names of an EventHandler header, gathered as the merge parser reads them. They
// are copied (a word of the lexer does not last), into storage kept from header to header: a
// header costs no allocation once the storage has grown.
class CHeaderParams {
 public:
  void Clear() {
    units_.clear();
    ends_.clear();
  }
  void Add(std::u16string_view name) {
    units_.append(name);
    ends_.push_back(units_.size());
  }
  // The names in code-unit order (a name listed twice comes twice); valid until the next Add.
  std::span<const std::u16string_view> Sorted();

 private:
  WideString units_;          // the names back to back
  std::vector<size_t> ends_;  // where each name ends in units_
  std::vector<std::u16string_view> sorted_;
};

class CQuestHandlerGenerator {
 public:
  // npc: the records filed under the class's name, or null when there are none.

  // Appends to out the parameter names the kind's records of the class need and the header's
  // list (headerParams, in code-unit order) lacks, in code-unit order, each after ", " unless it
  // is the first name of the list. Nothing when the class has no records of the kind.
  void WriteHandlerParams(QuestEvent kind, const QuestNpc* npc,
                          std::span<const std::u16string_view> headerParams, WideString& out);

  // Appends to out the block that runs the kind's records of the class: into an existing
  // handler after its "{", or (appended) as the body of a handler added at the class end, which
  // then hands the event on with "super;". Nothing when the class has no records of the kind.
  void WriteHandlerCode(QuestEvent kind, const QuestNpc* npc, bool appended, WideString& out) const;

 private:
  // What WriteHandlerParams gathers, kept for the next handler: no allocation per handler.
  std::vector<const char16_t*> lists_;
  std::vector<std::u16string_view> needed_;
};
