#pragma once
// The quest event records: every event block of questdata.txt becomes one record, filed
// under its NPC's name in the list of its event kind. The quest phase fills the lists; the
// merge phase only reads them, to put the quest code into the AI classes of the same names.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/name_map.h"
#include "platform/large_block.h"
#include "platform/wide_string.h"

// The event kinds, in the kind order: the order of the lists, of the merge grammar's handler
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

// A kind's bit in a set of kinds.
inline constexpr unsigned KindBit(QuestEvent kind) { return 1u << static_cast<int>(kind); }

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

// One quest event handler for one NPC as a plain value that owns whole copies of its texts: what
// a test builds and files (the quest parser files views, see QuestBlock).
struct CQuestEntry {
  int questId = 0;
  WideString questName;
  WideString npcName;        // always the name of the NPC that holds the record
  WideString conditionText;  // talk kinds: the condition's AI code; others: "-_-3"
  WideString choiceText;     // talk kinds: the choice text (may be empty); others: "-_-4"
  WideString handlerCode;    // the handler's AI code, line ends included
  long long conditionLine = kNoConditionLine;  // 1-based line of "condition"; -1 for the other kinds
  long long handlerLine = 0;             // 1-based line of the ")" closing the parameter list
  QuestParamSet handlerParams;
};

// An event block as the quest parser hands it over: views of texts it still holds, which the
// record store copies.
struct QuestBlock {
  int questId = 0;
  std::u16string_view questName;
  std::u16string_view conditionText;
  std::u16string_view choiceText;
  std::u16string_view handlerCode;
  long long conditionLine = kNoConditionLine;
  long long handlerLine = 0;
  std::span<const std::u16string_view> handlerParams;  // each once, in code-unit order
};

// A filed record as the store keeps it. The generator prints every text with "%s", which ends a
// text at its first 0 unit: the store keeps each text with a 0 unit after it and the record
// holds where it begins (a text with a 0 unit of its own reads as far as that one). The names of
// one quest or NPC are kept once for all its records.
struct StoredQuestEntry {
  int questId;
  long long conditionLine;
  long long handlerLine;
  const char16_t* questName;
  const char16_t* npcName;
  const char16_t* conditionText;
  const char16_t* choiceText;
  const char16_t* handlerCode;
  const char16_t* handlerParams;  // the names in order, each followed by a 0 unit; then a 0 unit
  StoredQuestEntry* next;         // the next record of the same list; null for the last
};

// Calls visit(name) for each parameter name of a record's list, in code-unit order.
template <class Visit>
void ForEachParam(const char16_t* names, Visit visit) {
  for (const char16_t* name = names; *name != u'\0';) {
    std::u16string_view view(name);
    visit(view);
    name += view.size() + 1;
  }
}

// The records of one NPC for one kind, in questdata.txt order across all quests. The records
// link to each other (StoredQuestEntry::next), so filing one costs no allocation; a reader walks
// the list from the front.
class QuestEntryList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = StoredQuestEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = const StoredQuestEntry*;
    using reference = const StoredQuestEntry&;

    const_iterator() = default;
    explicit const_iterator(const StoredQuestEntry* entry) : entry_(entry) {}
    reference operator*() const { return *entry_; }
    pointer operator->() const { return entry_; }
    const_iterator& operator++() {
      entry_ = entry_->next;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    const StoredQuestEntry* entry_ = nullptr;
  };

  const_iterator begin() const { return const_iterator(head_); }
  const_iterator end() const { return const_iterator(); }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const StoredQuestEntry& front() const { return *head_; }
  const StoredQuestEntry& back() const { return *tail_; }

  void Append(StoredQuestEntry& entry) {
    entry.next = nullptr;
    (tail_ == nullptr ? head_ : tail_->next) = &entry;
    tail_ = &entry;
    ++count_;
  }

 private:
  StoredQuestEntry* head_ = nullptr;
  StoredQuestEntry* tail_ = nullptr;
  size_t count_ = 0;
};

// Everything filed under one NPC name: its records of each kind, in the kind order.
struct QuestNpc {
  std::u16string_view name;  // as the store keeps it, with a 0 unit after it, for the records
  std::array<QuestEntryList, kQuestEventCount> lists;
  unsigned kinds = 0;  // the kinds with records (KindBit)

  // The records of the kind, or null when there are none.
  const QuestEntryList* Records(QuestEvent kind) const {
    const QuestEntryList& list = lists[static_cast<int>(kind)];
    return list.empty() ? nullptr : &list;
  }
};

// Elements in large blocks that never move: one allocation per block, not per element. The
// first block is small (a script of a few quests does not pay for large blocks); every later one
// is whole large pages, from one up to the largest size, so that it takes its pages a large page
// at a time. The block after the one being filled is allocated ahead, and its pages are made
// ready on a thread of their own while this one is filled (clearing fresh pages is a large part
// of filling them): the filling then finds its next block ready rather than clearing each page as
// it first writes it. That costs one block more than is filled. Sizes are in bytes.
template <class T>
class CBlockChain {
 public:
  CBlockChain(size_t firstBytes, size_t largestBytes)
      : first_(firstBytes), largest_(largestBytes) {}
  // The preparer stops before the blocks go.
  ~CBlockChain() { preparer_.reset(); }
  CBlockChain(CBlockChain&&) = default;
  CBlockChain& operator=(CBlockChain&&) = default;

  // Room for count elements in a row, in the last block or a new one.
  T* Take(size_t count) {
    if (blocks_.empty() || size_ - used_ < count) NewBlock(count);
    T* room = blocks_.back().get() + used_;
    used_ += count;
    return room;
  }

 private:
  void NewBlock(size_t count) {
    size_t bytes = blocks_.empty() ? first_ : std::min(largest_, std::max(bytes_ * 2, kLargePage));
    bytes = std::max(bytes, count * sizeof(T));
    if (next_ != nullptr && nextBytes_ >= bytes) {
      // The block made ready ahead; the preparer is done with it, or nearly.
      preparer_.reset();
      blocks_.push_back(std::move(next_));
      bytes_ = nextBytes_;
    } else {
      blocks_.push_back(Allocate(bytes));
      bytes_ = bytes;
    }
    size_ = bytes_ / sizeof(T);
    used_ = 0;
    if (next_ == nullptr && bytes_ >= kLargePage) {
      nextBytes_ = std::min(largest_, bytes_ * 2);
      next_ = Allocate(nextBytes_);
      preparer_ = std::make_unique<platform::CBlockPreparer>(next_.get(), nextBytes_);
    }
  }
  static platform::LargeBlock<T> Allocate(size_t bytes) {
    // All the bytes, not whole elements only: a large page's worth stays a large page.
    platform::LargeBlock<T> block(static_cast<T*>(platform::AllocateLarge(bytes)));
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }

  // A block of at least this size comes in large pages, and has the next one made ready ahead
  // (a smaller one comes from malloc, whose pages the preparer leaves alone).
  static constexpr size_t kLargePage = size_t{2} << 20;

  // Declared first, so that an assignment stops the preparer before the blocks it works on go.
  std::unique_ptr<platform::CBlockPreparer> preparer_;
  std::vector<platform::LargeBlock<T>> blocks_;
  platform::LargeBlock<T> next_;  // the block made ready ahead, or null
  size_t nextBytes_ = 0;
  size_t used_ = 0;
  size_t size_ = 0;   // elements the last block holds
  size_t bytes_ = 0;  // the last block's size
  size_t first_;
  size_t largest_;
};

// Texts copied into large blocks, each with a 0 unit after it; a very long text has a block of
// its own.
class CTextBlocks {
 public:
  CTextBlocks();
  // The copy, with its 0 unit, lives as long as the blocks; an empty text is the empty literal.
  std::u16string_view Keep(std::u16string_view text);

 private:
  CBlockChain<char16_t> blocks_;
  std::vector<platform::LargeBlock<char16_t>> largeTexts_;
};

// The quest records of the run: every record is filed under its NPC's name, in the list of its
// kind.
class CQuestHandlers {
 public:
  CQuestHandlers();
  // The lists point at the records this object holds: it moves whole, never copies.
  CQuestHandlers(const CQuestHandlers&) = delete;
  CQuestHandlers& operator=(const CQuestHandlers&) = delete;
  CQuestHandlers(CQuestHandlers&&) = default;
  CQuestHandlers& operator=(CQuestHandlers&&) = default;

  // The NPC of the name, made with no records when the name is new. The quest parser asks once
  // for the records of an NPC section, and files them all under the answer.
  QuestNpc& Npc(std::u16string_view name);
  // Appends the record to the NPC's list of the kind.
  void File(QuestEvent kind, QuestNpc& npc, const QuestBlock& block);
  // The same for a record built whole (tests build them so).
  void File(QuestEvent kind, const CQuestEntry& entry);
  // The copy of the quest name of the record filed last. A block that gives this very view as
  // its quest name is known to be of the same quest without comparing the names.
  std::u16string_view LastQuestName() const { return lastQuestName_; }

  // The NPC of the name, or null when nothing was filed under it (the quest parser asks for an
  // NPC only to file a record).
  const QuestNpc* FindNpc(std::u16string_view npcName) const;
  // The records filed under the NPC name for the kind, or null when there are none.
  const QuestEntryList* Find(QuestEvent kind, std::u16string_view npcName) const;

 private:
  StoredQuestEntry& NewRecord();
  // The fixed text of the kinds without a condition and a choice is not copied for every
  // record: it is a literal, with its 0 unit after it.
  const char16_t* KeepUnlessFixed(std::u16string_view text, std::u16string_view fixed);
  // A record's parameter names, packed as StoredQuestEntry keeps them. Handlers mostly repeat
  // a few lists: each list is kept once.
  const char16_t* KeepParams(std::span<const std::u16string_view> names);

  CBlockChain<QuestNpc> npcs_;      // where they stay put as more come
  std::vector<QuestNpc*> npcList_;  // the NPCs in the order they came
  // NPC name -> its place in npcList_, for a look-up at every NPC section and every class of the
  // AI script. Nothing reads the NPCs in the order of their names.
  CNameMap npcIndex_;
  std::u16string_view lastQuestName_;  // kept for the records of the quest filed last
  CNameMap paramLists_;  // a packed list kept so far -> its place in keptParams_
  std::vector<const char16_t*> keptParams_;
  WideString params_;  // the list of the block being filed, packed
  CBlockChain<StoredQuestEntry> records_;
  CTextBlocks texts_;  // the records' texts
  // The quest and NPC names and the parameter lists apart from the long texts: these are
  // compared when looked up, and there they lie close together.
  CTextBlocks names_;
};

extern CQuestHandlers g_questHandlers;
