#pragma once
// The AI code the merge phase puts into ai_merged.txt for the quest records of a class: the
// parameter names a handler header lacks, and the block that runs the quests' handler code.
#include <string_view>
#include <vector>

#include "platform/wide_string.h"
#include "quest_records.h"

class CQuestHandlerGenerator {
 public:
  explicit CQuestHandlerGenerator(const CQuestHandlers& handlers) : handlers_(handlers) {}

  // The kinds with records under the class name (KindBit).
  unsigned KindsWithRecords(std::u16string_view className) const {
    const QuestNpc* npc = handlers_.FindNpc(className);
    return npc == nullptr ? 0u : npc->kinds;
  }

  // Appends to out the parameter names the kind's records of the class need and the header's
  // list (headerParams) lacks, in code-unit order, each after ", " unless it is the first name
  // of the list. Nothing when the class has no records of the kind.
  void WriteHandlerParams(QuestEvent kind, std::u16string_view className,
                          const QuestParamSet& headerParams, WideString& out);

  // Appends to out the block that runs the kind's records of the class: into an existing
  // handler after its "{", or (appended) as the body of a handler added at the class end, which
  // then hands the event on with "super;". Nothing when the class has no records of the kind.
  void WriteHandlerCode(QuestEvent kind, std::u16string_view className, bool appended,
                        WideString& out) const;

 private:
  const CQuestHandlers& handlers_;
  // The names WriteHandlerParams gathers, kept for the next handler: no allocation per handler.
  std::vector<std::u16string_view> needed_;
};
