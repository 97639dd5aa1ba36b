#pragma once
// The quest event records: every event block of questdata.txt becomes one CQuestEntry, filed
// under its NPC's name in the map of its event kind. The quest phase fills the ten maps; the
// merge phase only reads them, to put the quest code into the AI classes of the same names.
#include <array>
#include <compare>
#include <cstddef>
#include <deque>
#include <iterator>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>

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

// The records of one NPC for one kind, in questdata.txt order across all quests. It reads as a
// sequence of records (range-for, size, index); the records themselves stay where they were
// filed, so filing one never moves the others.
class QuestEntryList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = CQuestEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = const CQuestEntry*;
    using reference = const CQuestEntry&;

    const_iterator() = default;
    explicit const_iterator(const CQuestEntry* const* at) : at_(at) {}
    reference operator*() const { return **at_; }
    pointer operator->() const { return *at_; }
    reference operator[](difference_type n) const { return *at_[n]; }
    const_iterator& operator++() { ++at_; return *this; }
    const_iterator operator++(int) { const_iterator old = *this; ++at_; return old; }
    const_iterator& operator--() { --at_; return *this; }
    const_iterator operator--(int) { const_iterator old = *this; --at_; return old; }
    const_iterator& operator+=(difference_type n) { at_ += n; return *this; }
    const_iterator& operator-=(difference_type n) { at_ -= n; return *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const_iterator a, const_iterator b) { return a.at_ - b.at_; }
    friend auto operator<=>(const const_iterator&, const const_iterator&) = default;

   private:
    const CQuestEntry* const* at_ = nullptr;
  };
  using iterator = const_iterator;

  const_iterator begin() const { return const_iterator(entries_.data()); }
  const_iterator end() const { return const_iterator(entries_.data() + entries_.size()); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const CQuestEntry& operator[](size_t index) const { return *entries_[index]; }
  const CQuestEntry& front() const { return *entries_.front(); }
  const CQuestEntry& back() const { return *entries_.back(); }

  void Append(const CQuestEntry* entry) { entries_.push_back(entry); }

 private:
  std::vector<const CQuestEntry*> entries_;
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
  void File(QuestEvent kind, CQuestEntry entry);

  // The records filed under the NPC name for the kind, or null when there are none.
  const QuestEntryList* Find(QuestEvent kind, std::u16string_view npcName) const;

  const QuestHandlerMap& operator[](QuestEvent kind) const {
    return maps_[static_cast<int>(kind)];
  }

 private:
  std::array<QuestHandlerMap, kQuestEventCount> maps_;
  // Every record filed, in filing order; a deque never moves what it holds.
  std::deque<CQuestEntry> records_;
};

extern CQuestHandlers g_questHandlers;
