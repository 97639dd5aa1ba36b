/*
 * Holds the quest records filed by the quest phase for the merge phase, in one global store. Texts
 * are copied into growing blocks, or into arrays of their own when large, and each is ended with a
 * 0 unit so records can keep plain pointers. NPCs are found by name through a hash map over
 * npcList_. Parameter lists are interned, so equal lists share one pointer. Records are appended
 * to their NPC's list for their kind and never freed one by one.
 */
#include "quest_records.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

CQuestHandlers g_questHandlers;

namespace {

// Blocks of texts and records hold up to 8 MiB: four large pages. A text of more than a quarter
// of a block gets a block of its own.
constexpr size_t kBlockBytes = size_t{8} << 20;
constexpr size_t kBlockUnits = kBlockBytes / sizeof(char16_t);
// With 8 MiB blocks: 4,194,304 units per block, so kLargeText is 1,048,576 units.
constexpr size_t kLargeText = kBlockUnits / 4;
constexpr size_t kFirstRecords = 256;
constexpr size_t kFirstNpcs = 64;
constexpr size_t kFirstTextUnits = 8192;

// Records and NPCs are built with placement new into raw block memory, and no destructor ever runs
// on them.
static_assert(std::is_trivially_destructible_v<StoredQuestEntry> &&
                  std::is_trivially_destructible_v<QuestNpc>,
              "records and NPCs in the blocks are never destroyed one by one");

}  // namespace

CQuestHandlers::CQuestHandlers()
    : npcs_(kFirstNpcs * sizeof(QuestNpc), kBlockBytes),
      records_(kFirstRecords * sizeof(StoredQuestEntry), kBlockBytes) {}

StoredQuestEntry& CQuestHandlers::NewRecord() { return *new (records_.Take(1)) StoredQuestEntry{}; }

CTextBlocks::CTextBlocks() : blocks_(kFirstTextUnits * sizeof(char16_t), kBlockBytes) {}

std::u16string_view CTextBlocks::Keep(std::u16string_view text) {
  // An empty text takes no storage: every empty text shares the literal.
  if (text.empty()) return u"";
  // One more unit for the ending 0. A 1,048,576-unit text needs 1,048,577 units, so it gets an
  // array of its own.
  size_t units = text.size() + 1;
  char16_t* data;
  if (units > kLargeText) {
    largeTexts_.push_back(platform::AllocateLargeArray<char16_t>(units));
    if (largeTexts_.back() == nullptr) throw std::bad_alloc();
    data = largeTexts_.back().get();
  } else {
    data = blocks_.Take(units);
  }
  std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
  data[text.size()] = u'\0';
  return {data, text.size()};
}

QuestNpc& CQuestHandlers::Npc(std::u16string_view name) {
  uint64_t hash = CNameMap::Hash(name);
  // The hash is computed once and serves both the lookup and the insert. A name already filed
  // returns the same NPC.
  if (const int* index = npcIndex_.Find(name, hash)) return *npcList_[static_cast<size_t>(*index)];
  QuestNpc& npc = *new (npcs_.Take(1)) QuestNpc{};
  npc.name = names_.Keep(name);
  npcList_.push_back(&npc);
  npcIndex_.Set(name, hash, static_cast<int>(npcList_.size() - 1));
  return npc;
}

const char16_t* CQuestHandlers::KeepUnlessFixed(std::u16string_view text,
                                                std::u16string_view fixed) {
  // A text equal to the fixed one shares the fixed text's pointer instead of being copied.
  return text == fixed ? fixed.data() : texts_.Keep(text).data();
}

const char16_t* CQuestHandlers::KeepParams(std::span<const std::u16string_view> names) {
  // Each name and its 0 unit; the list's own 0 unit is the one the kept copy gets.
  params_.clear();
  for (std::u16string_view name : names) {
    params_ += name;
    params_.push_back(u'\0');
  }
  // For example, the list "a","b" becomes a\0b\0, and the kept copy adds a final 0. An equal list
  // returns the earlier pointer.
  uint64_t hash = CNameMap::Hash(params_);
  if (const int* index = paramLists_.Find(params_, hash)) return keptParams_[static_cast<size_t>(*index)];
  const char16_t* kept = names_.Keep(params_).data();
  keptParams_.push_back(kept);
  paramLists_.Set(params_, hash, static_cast<int>(keptParams_.size() - 1));
  return kept;
}

void CQuestHandlers::File(QuestEvent kind, QuestNpc& npc, const QuestBlock& block) {
  StoredQuestEntry& entry = NewRecord();
  entry.questId = block.questId;
  entry.conditionLine = block.conditionLine;
  entry.handlerLine = block.handlerLine;
  // Comparing the view first skips the text comparison when the caller passes back the store's own
  // copy.
  bool sameView = block.questName.data() == lastQuestName_.data() &&
                  block.questName.size() == lastQuestName_.size();
  if (lastQuestName_.data() == nullptr || (!sameView && block.questName != lastQuestName_))
    lastQuestName_ = names_.Keep(block.questName);
  entry.questName = lastQuestName_.data();
  entry.npcName = npc.name.data();
  entry.conditionText = KeepUnlessFixed(block.conditionText, kNoConditionText);
  entry.choiceText = KeepUnlessFixed(block.choiceText, kNoChoiceText);
  entry.handlerCode = texts_.Keep(block.handlerCode).data();
  entry.handlerParams = KeepParams(block.handlerParams);
  // The kind bit marks that the NPC has records of this kind.
  npc.lists[static_cast<int>(kind)].Append(entry);
  npc.kinds |= KindBit(kind);
}

void CQuestHandlers::File(QuestEvent kind, const CQuestEntry& entry) {
  // The parameter views are gathered into a vector to build the QuestBlock.
  std::vector<std::u16string_view> params(entry.handlerParams.begin(), entry.handlerParams.end());
  File(kind, Npc(entry.npcName),
       QuestBlock{entry.questId, entry.questName, entry.conditionText, entry.choiceText,
                  entry.handlerCode, entry.conditionLine, entry.handlerLine, params});
}

const QuestNpc* CQuestHandlers::FindNpc(std::u16string_view npcName) const {
  // Looks the name up only: unlike Npc, an unknown name adds nothing and gives null.
  const int* index = npcIndex_.Find(npcName);
  return index == nullptr ? nullptr : npcList_[static_cast<size_t>(*index)];
}

const QuestEntryList* CQuestHandlers::Find(QuestEvent kind, std::u16string_view npcName) const {
  const QuestNpc* npc = FindNpc(npcName);
  return npc == nullptr ? nullptr : npc->Records(kind);
}
