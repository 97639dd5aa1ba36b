#pragma once
// The quest event records: every event block of questdata.txt becomes one CQuestEntry, filed
// under its NPC's name in the map of its event kind. The quest phase fills the ten maps; the
// merge phase only reads them, to put the quest code into the AI classes of the same names.
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/large_block.h"
#include "platform/wide_string.h"

// The event kinds, in the kind order: the order of the maps, of the merge grammar's handler
// rules and of the handlers appended at a class end.
enum class QuestEvent : int {
  kTalked,
  kTalkSelected,
  kQuestAccepted,
  kMyDying,
  kAttacked,
  kSpelled,
  kTimerFired,
  kTimerFiredEx,
  kCreated,
  kMenuSelected,
};
inline constexpr int kQuestEventCount = 10;

// The event name of each kind, as an AI script's EventHandler header spells it.
inline constexpr std::array<std::u16string_view, kQuestEventCount> kQuestEventNames = {
    u"TALKED",   u"TALK_SELECTED", u"QUEST_ACCEPTED", u"MY_DYING", u"ATTACKED",
    u"SPELLED",  u"TIMER_FIRED",   u"TIMER_FIRED_EX", u"CREATED",  u"MENU_SELECTED",
};

// The texts the kinds without a condition and a choice carry in their place.
inline constexpr std::u16string_view kNoConditionText = u"-_-3";
inline constexpr std::u16string_view kNoChoiceText = u"-_-4";
inline constexpr int kNoConditionLine = -1;

// Parameter names of a handler, each once, in ascending code-unit order.
using QuestParamSet = std::set<WideString>;

// One quest event handler for one NPC. A plain value: it owns whole copies of its texts.
struct CQuestEntry {
  int questId = 0;
  WideString questName;
  WideString npcName;        // always the key of the list that holds the record
  WideString conditionText;  // talk kinds: the condition's AI code; others: "-_-3"
  WideString choiceText;     // talk kinds: the choice text (may be empty); others: "-_-4"
  WideString handlerCode;    // the handler's AI code, line ends included
  int conditionLine = kNoConditionLine;  // 1-based line of "condition"; -1 for the other kinds
  int handlerLine = 0;                   // 1-based line of the ")" closing the parameter list
  QuestParamSet handlerParams;
};

// An event block as the quest parser hands it over: views of texts it still holds, which the
// record store copies.
struct QuestBlock {
  int questId = 0;
  std::u16string_view questName;
  std::u16string_view npcName;
  std::u16string_view conditionText;
  std::u16string_view choiceText;
  std::u16string_view handlerCode;
  int conditionLine = kNoConditionLine;
  int handlerLine = 0;
  const QuestParamSet* handlerParams = nullptr;
};

// A filed record as the store keeps it: its texts stand in the store's large text blocks, and
// the names of one quest or NPC are kept once for all its records.
struct StoredQuestEntry {
  int questId;
  int conditionLine;
  int handlerLine;
  std::u16string_view questName;
  std::u16string_view npcName;
  std::u16string_view conditionText;
  std::u16string_view choiceText;
  std::u16string_view handlerCode;
  std::u16string_view handlerParams;  // the names in order, each followed by a 0 unit
};

// The records of one NPC for one kind, in questdata.txt order across all quests. It reads as a
// sequence of CQuestEntry (range-for, size, index): the records are made whole the first time a
// reader walks the list, so that the quest phase files a block without making one.
class QuestEntryList {
 public:
  using const_iterator = std::vector<CQuestEntry>::const_iterator;

  const_iterator begin() const { return Entries().begin(); }
  const_iterator end() const { return Entries().end(); }
  size_t size() const { return stored_.size(); }
  bool empty() const { return stored_.empty(); }
  const CQuestEntry& operator[](size_t index) const { return Entries()[index]; }
  const CQuestEntry& front() const { return Entries().front(); }
  const CQuestEntry& back() const { return Entries().back(); }

  void Append(const StoredQuestEntry* entry) { stored_.push_back(entry); }

 private:
  const std::vector<CQuestEntry>& Entries() const;

  std::vector<const StoredQuestEntry*> stored_;
  mutable std::vector<CQuestEntry> entries_;  // made from stored_ when first read
};

// NPC name -> its records. Names compare unit by unit as unsigned 16-bit units, a proper prefix
// first; std::less<> lets a reader look a class name up by a view without copying it.
using QuestHandlerMap = std::map<WideString, QuestEntryList, std::less<>>;

// The ten maps, one per kind, in the kind order; a list in a map holds at least one record.
class CQuestHandlers {
 public:
  CQuestHandlers() = default;
  // The lists point at the records this object holds: it moves whole, never copies.
  CQuestHandlers(const CQuestHandlers&) = delete;
  CQuestHandlers& operator=(const CQuestHandlers&) = delete;
  CQuestHandlers(CQuestHandlers&&) = default;
  CQuestHandlers& operator=(CQuestHandlers&&) = default;

  // Appends the record to the list of its NPC in the kind's map (made with it when new).
  void File(QuestEvent kind, const QuestBlock& block);
  void File(QuestEvent kind, const CQuestEntry& entry);

  // The records filed under the NPC name for the kind, or null when there are none.
  const QuestEntryList* Find(QuestEvent kind, std::u16string_view npcName) const;

  const QuestHandlerMap& operator[](QuestEvent kind) const {
    return maps_[static_cast<int>(kind)];
  }

 private:
  StoredQuestEntry& NewRecord();
  // Copies a text into the text blocks; the copy lives as long as the store.
  std::u16string_view Keep(std::u16string_view text);
  // The same for a name that most often repeats the one kept last.
  std::u16string_view KeepName(std::u16string_view name, std::u16string_view& last);

  std::array<QuestHandlerMap, kQuestEventCount> maps_;
  // The records and their texts, back to back in large blocks (one allocation per block, not
  // per record or text, and nothing ever moves); a very long text has a block of its own.
  std::vector<platform::LargeBlock<StoredQuestEntry>> recordBlocks_;
  size_t recordsInBlock_ = 0;
  size_t recordBlockSize_ = 0;  // records the last block holds
  std::vector<platform::LargeBlock<char16_t>> textBlocks_;
  size_t textUnitsInBlock_ = 0;
  size_t textBlockSize_ = 0;  // units the last block holds
  std::vector<platform::LargeBlock<char16_t>> largeTexts_;
  std::u16string_view lastQuestName_;
  std::u16string_view lastNpcName_;
  WideString params_;  // the parameter names of the block being filed
};

extern CQuestHandlers g_questHandlers;
