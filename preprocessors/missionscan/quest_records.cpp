#include "quest_records.h"

#include <utility>

CQuestHandlers g_questHandlers;

void CQuestHandlers::File(QuestEvent kind, CQuestEntry entry) {
  QuestHandlerMap& map = maps_[static_cast<int>(kind)];
  auto found = map.find(entry.npcName);
  if (found == map.end()) found = map.emplace(entry.npcName, QuestEntryList{}).first;
  records_.push_back(std::move(entry));
  found->second.Append(&records_.back());
}

const QuestEntryList* CQuestHandlers::Find(QuestEvent kind, std::u16string_view npcName) const {
  const QuestHandlerMap& map = maps_[static_cast<int>(kind)];
  auto found = map.find(npcName);
  return found == map.end() ? nullptr : &found->second;
}
