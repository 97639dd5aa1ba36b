#pragma once
// The AI code the merge phase puts into ai_merged.txt for the quest records of a class: the
// parameter names a handler header lacks, and the block that runs the quests' handler code.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/wide_string.h"
#include "quest_records.h"

class CQuestHandlerGenerator {
 public:
  explicit CQuestHandlerGenerator(const CQuestHandlers& handlers);

  // The kinds whose maps hold records under the class name, one bit per kind (1 << kind).
  unsigned KindsWithRecords(std::u16string_view className) const {
    auto found = kindsByName_.find(className);
    return found == kindsByName_.end() ? 0u : found->second;
  }
  static unsigned KindBit(QuestEvent kind) { return 1u << static_cast<int>(kind); }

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
  // Every NPC name of the records, with its kinds: one look-up at each class end. The names are
  // those of the maps, which the merge phase does not change.
  std::unordered_map<std::u16string_view, unsigned> kindsByName_;
  // The names WriteHandlerParams gathers, kept for the next handler: no allocation per handler.
  std::vector<std::u16string_view> needed_;
};
