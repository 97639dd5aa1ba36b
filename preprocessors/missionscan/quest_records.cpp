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

std::u16string_view CTextBlocks::Keep(std::u16string_view text) {
  if (text.empty()) return u"";
  size_t units = text.size() + 1;
  char16_t* data;
  if (units > kLargeText) {
    data = Allocate(largeTexts_, units);
  } else {
    if (blocks_.empty() || blockSize_ - unitsInBlock_ < units) {
      size_t next = blocks_.empty() ? kFirstTextUnits : std::min(kBlockUnits, blockSize_ * 2);
      blockSize_ = std::max(next, units);
      Allocate(blocks_, blockSize_);
      unitsInBlock_ = 0;
    }
    data = blocks_.back().get() + unitsInBlock_;
    unitsInBlock_ += units;
  }
  std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
  data[text.size()] = u'\0';
  return {data, text.size()};
}

QuestNpc& CQuestHandlers::Npc(std::u16string_view name) {
  auto found = npcs_.find(name);
  if (found == npcs_.end()) {
    std::u16string_view kept = names_.Keep(name);
    found = npcs_.try_emplace(kept).first;
    found->second.name = kept.data();
  }
  return found->second;
}

const char16_t* CQuestHandlers::KeepUnlessFixed(std::u16string_view text,
                                                std::u16string_view fixed) {
  return text == fixed ? fixed.data() : texts_.Keep(text).data();
}

const char16_t* CQuestHandlers::KeepParams(std::span<const std::u16string_view> names) {
  // Each name and its 0 unit; the list's own 0 unit is the one the kept copy gets.
  params_.clear();
  for (std::u16string_view name : names) {
    params_ += name;
    params_.push_back(u'\0');
  }
  auto found = paramLists_.find(params_);
  if (found == paramLists_.end()) found = paramLists_.insert(names_.Keep(params_)).first;
  return found->data();
}

void CQuestHandlers::File(QuestEvent kind, QuestNpc& npc, const QuestBlock& block) {
  StoredQuestEntry& entry = NewRecord();
  entry.questId = block.questId;
  entry.conditionLine = block.conditionLine;
  entry.handlerLine = block.handlerLine;
  if (lastQuestName_.data() == nullptr || block.questName != lastQuestName_)
    lastQuestName_ = names_.Keep(block.questName);
  entry.questName = lastQuestName_.data();
  entry.npcName = npc.name;
  entry.conditionText = KeepUnlessFixed(block.conditionText, kNoConditionText);
  entry.choiceText = KeepUnlessFixed(block.choiceText, kNoChoiceText);
  entry.handlerCode = texts_.Keep(block.handlerCode).data();
  entry.handlerParams = KeepParams(block.handlerParams);
  npc.lists[static_cast<int>(kind)].Append(entry);
  npc.kinds |= KindBit(kind);
}

void CQuestHandlers::File(QuestEvent kind, const CQuestEntry& entry) {
  std::vector<std::u16string_view> params(entry.handlerParams.begin(), entry.handlerParams.end());
  File(kind, Npc(entry.npcName),
       QuestBlock{entry.questId, entry.questName, entry.conditionText, entry.choiceText,
                  entry.handlerCode, entry.conditionLine, entry.handlerLine, params});
}

const QuestNpc* CQuestHandlers::FindNpc(std::u16string_view npcName) const {
  auto found = npcs_.find(npcName);
  return found == npcs_.end() ? nullptr : &found->second;
}

const QuestEntryList* CQuestHandlers::Find(QuestEvent kind, std::u16string_view npcName) const {
  const QuestNpc* npc = FindNpc(npcName);
  return npc == nullptr ? nullptr : npc->Records(kind);
}
