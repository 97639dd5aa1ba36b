#include "quest_records.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

CQuestHandlers g_questHandlers;

namespace {

// A text block holds 2 MiB, the size of a large page; a text of more than a quarter of a block
// gets a block of its own.
constexpr size_t kBlockBytes = size_t{2} << 20;
constexpr size_t kBlockUnits = kBlockBytes / sizeof(char16_t);
constexpr size_t kLargeText = kBlockUnits / 4;
// Records come in blocks of up to 16 MiB: whole large pages, but for the part of a record's size.
constexpr size_t kRecordsPerBlock = 8 * kBlockBytes / sizeof(StoredQuestEntry);
// The first blocks are small and each is twice the one before, so a script of a few quests does
// not pay for large blocks.
constexpr size_t kFirstRecords = 256;
constexpr size_t kFirstTextUnits = 8192;

static_assert(std::is_trivially_destructible_v<StoredQuestEntry>,
              "records in the blocks are never destroyed one by one");

template <class T>
T* Allocate(std::vector<platform::LargeBlock<T>>& blocks, size_t count) {
  blocks.push_back(platform::AllocateLargeArray<T>(count));
  if (blocks.back() == nullptr) throw std::bad_alloc();
  return blocks.back().get();
}

}  // namespace

StoredQuestEntry& CQuestHandlers::NewRecord() {
  if (recordBlocks_.empty() || recordsInBlock_ == recordBlockSize_) {
    recordBlockSize_ = recordBlocks_.empty() ? kFirstRecords : std::min(kRecordsPerBlock, recordBlockSize_ * 2);
    Allocate(recordBlocks_, recordBlockSize_);
    recordsInBlock_ = 0;
  }
  return *new (recordBlocks_.back().get() + recordsInBlock_++) StoredQuestEntry{};
}

std::u16string_view CQuestHandlers::Keep(std::u16string_view text) {
  // An empty text is the empty literal, which has its 0 unit too.
  if (text.empty()) return u"";
  size_t units = text.size() + 1;
  char16_t* data;
  if (units > kLargeText) {
    data = Allocate(largeTexts_, units);
  } else {
    if (textBlocks_.empty() || textBlockSize_ - textUnitsInBlock_ < units) {
      size_t next = textBlocks_.empty() ? kFirstTextUnits : std::min(kBlockUnits, textBlockSize_ * 2);
      textBlockSize_ = std::max(next, units);
      Allocate(textBlocks_, textBlockSize_);
      textUnitsInBlock_ = 0;
    }
    data = textBlocks_.back().get() + textUnitsInBlock_;
    textUnitsInBlock_ += units;
  }
  std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
  data[text.size()] = u'\0';
  return {data, text.size()};
}

std::u16string_view CQuestHandlers::KeepName(std::u16string_view name, std::u16string_view& last) {
  if (last.data() == nullptr || name != last) last = Keep(name);
  return last;
}

std::u16string_view CQuestHandlers::KeepUnlessFixed(std::u16string_view text,
                                                    std::u16string_view fixed) {
  return text == fixed ? fixed : Keep(text);
}

void CQuestHandlers::File(QuestEvent kind, const QuestBlock& block) {
  StoredQuestEntry& entry = NewRecord();
  entry.questId = block.questId;
  entry.conditionLine = block.conditionLine;
  entry.handlerLine = block.handlerLine;
  entry.questName = KeepName(block.questName, lastQuestName_);
  entry.npcName = KeepName(block.npcName, lastNpcName_);
  entry.conditionText = KeepUnlessFixed(block.conditionText, kNoConditionText);
  entry.choiceText = KeepUnlessFixed(block.choiceText, kNoChoiceText);
  entry.handlerCode = Keep(block.handlerCode);
  params_.clear();
  for (std::u16string_view name : block.handlerParams) {
    params_ += name;
    params_.push_back(u'\0');
  }
  entry.handlerParams = Keep(params_);

  // The list is made with the NPC's first record of the kind, keyed by the name that record
  // keeps.
  QuestHandlerMap& map = maps_[static_cast<int>(kind)];
  map.try_emplace(entry.npcName).first->second.Append(entry);
}

void CQuestHandlers::File(QuestEvent kind, const CQuestEntry& entry) {
  std::vector<std::u16string_view> params(entry.handlerParams.begin(), entry.handlerParams.end());
  File(kind, QuestBlock{entry.questId, entry.questName, entry.npcName, entry.conditionText,
                        entry.choiceText, entry.handlerCode, entry.conditionLine,
                        entry.handlerLine, params});
}

const QuestEntryList* CQuestHandlers::Find(QuestEvent kind, std::u16string_view npcName) const {
  const QuestHandlerMap& map = maps_[static_cast<int>(kind)];
  auto found = map.find(npcName);
  return found == map.end() ? nullptr : &found->second;
}
