#include "quest_handler_generator.h"

#include <algorithm>
#include <charconv>

#include "handler_kinds.h"

namespace {

using namespace std::string_view_literals;

// Every generated block starts and ends with a banner between these two lines.
constexpr std::u16string_view kOpeningStarLine =
    u"\t\t/***************************************************************************\r\n";
constexpr std::u16string_view kClosingStarLine =
    u"\t\t****************************************************************************/\r\n";

// The generated texts are appended piece by piece, however long a record's code is: fixed
// texts, numbers as "%d" prints them, and record texts as "%s" prints them.
struct Printed {
  const char16_t* text;  // a record's text: printed up to its first 0 unit
};

void AppendPart(WideString& out, std::u16string_view fixed) { out.append(fixed); }

void AppendPart(WideString& out, long long number) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

void AppendPart(WideString& out, Printed printed) { out.append(printed.text); }

template <class... Parts>
void Append(WideString& out, const Parts&... parts) {
  (AppendPart(out, parts), ...);
}

void AppendBanner(WideString& out, std::u16string_view banner) {
  Append(out, kOpeningStarLine, banner, kClosingStarLine);
}

void AppendHandlerComment(WideString& out, const StoredQuestEntry& entry) {
  Append(out, u"\t\t\t/*\r\n\t\t\t\tquestdata.txt["sv, entry.handlerLine,
         u" line]\r\n\t\t\t\tQuest["sv, Printed{entry.questName}, u"], NPC["sv,
         Printed{entry.npcName}, u"], handler\r\n\t\t\t*/\r\n"sv);
}

// Talk kinds: the records' conditions offer one choice each (choice i sets _code to i); a
// single choice runs at once, several show the choice page; case i runs record i's code.
void AppendChoices(WideString& out, const CHandlerKind& kind, const QuestEntryList& entries) {
  out.append(u"\t\tif (_from_choice==0)\r\n");
  out.append(u"\t\t{\r\n");
  int i = 0;
  for (const StoredQuestEntry& entry : entries) {
    Append(out, u"\t\t\t/*\r\n\t\t\t\tquestdata.txt["sv, entry.conditionLine,
           u" line]\r\n\t\t\t\tQuest["sv, Printed{entry.questName}, u"], NPC["sv,
           Printed{entry.npcName}, u"], condition\r\n\t\t\t*/\r\n"sv);
    Append(out, u"\t\t\tif ( "sv, Printed{entry.conditionText},
           u" )\r\n\t\t\t{\r\n\t\t\t\t_choiceN = _choiceN + 1;\r\n\t\t\t\t_code="sv, i,
           u";\r\n\t\t\t\tAddChoice("sv, i, u",\""sv, Printed{entry.choiceText},
           u"\");\r\n\t\t\t}\r\n\r\n"sv);
    ++i;
  }
  out.append(kind.choicePage);
  out.append(u"\t\tif (_from_choice || _choiceN == 1)\r\n\t\t{\r\n");
  out.append(u"\t\t\tselect(_code)\r\n\t\t\t{\r\n");
  i = 0;
  for (const StoredQuestEntry& entry : entries) {
    AppendHandlerComment(out, entry);
    Append(out, u"\t\t\tcase "sv, i, u":\r\n\t\t\t{\r\n\t\t\t"sv, Printed{entry.handlerCode},
           u"\r\n\t\t\t}\r\n\t\t\tbreak;\r\n\r\n"sv);
    ++i;
  }
  out.append(u"\t\t\t}\r\n\t\t\treturn;\r\n\t\t}\r\n\r\n");
}

}  // namespace

std::span<const std::u16string_view> CHeaderParams::Sorted() {
  sorted_.clear();
  size_t begin = 0;
  for (size_t end : ends_) {
    sorted_.emplace_back(units_.data() + begin, end - begin);
    begin = end;
  }
  std::sort(sorted_.begin(), sorted_.end());
  return sorted_;
}

void CQuestHandlerGenerator::WriteHandlerParams(QuestEvent kind, const QuestNpc* npc,
                                                std::span<const std::u16string_view> headerParams,
                                                WideString& out) {
  const QuestEntryList* entries = npc == nullptr ? nullptr : npc->Records(kind);
  if (entries == nullptr) return;
  // The store keeps each list of names once: the lists first, each once, then their names.
  lists_.clear();
  for (const StoredQuestEntry& entry : *entries) lists_.push_back(entry.handlerParams);
  std::sort(lists_.begin(), lists_.end());
  lists_.erase(std::unique(lists_.begin(), lists_.end()), lists_.end());
  needed_.clear();
  for (const char16_t* list : lists_)
    ForEachParam(list, [this](std::u16string_view name) { needed_.push_back(name); });
  std::u16string_view fixedParam = HandlerKind(kind).fixedParam;
  if (!fixedParam.empty()) needed_.push_back(fixedParam);
  std::sort(needed_.begin(), needed_.end());
  needed_.erase(std::unique(needed_.begin(), needed_.end()), needed_.end());

  // Both lists are in order: one walk along each finds the names the header has.
  bool first = headerParams.empty();
  auto header = headerParams.begin();
  for (std::u16string_view name : needed_) {
    while (header != headerParams.end() && *header < name) ++header;
    if (header != headerParams.end() && *header == name) continue;
    if (!first) out.append(u", ");
    out.append(name);
    first = false;
  }
}

void CQuestHandlerGenerator::WriteHandlerCode(QuestEvent kind, const QuestNpc* npc, bool appended,
                                              WideString& out) const {
  const QuestEntryList* entries = npc == nullptr ? nullptr : npc->Records(kind);
  if (entries == nullptr) return;
  const CHandlerKind& texts = HandlerKind(kind);

  out.append(u"\r\n");
  AppendBanner(out, texts.beginBanner);
  switch (texts.shape) {
    case HandlerShape::kChoices:
      AppendChoices(out, texts, *entries);
      break;
    case HandlerShape::kQuestTest:
      for (const StoredQuestEntry& entry : *entries) {
        AppendHandlerComment(out, entry);
        Append(out, u"\t\t\tif ( quest_id=="sv, entry.questId, u")\r\n\t\t\t{\r\n\t\t"sv,
               Printed{entry.handlerCode}, u"\r\n\t\t\t\treturn;\r\n\t\t\t}\r\n"sv);
      }
      break;
    case HandlerShape::kPlain:
      for (const StoredQuestEntry& entry : *entries) {
        AppendHandlerComment(out, entry);
        Append(out, u"\t\t\t\r\n\t\t"sv, Printed{entry.handlerCode}, u"\r\n"sv);
      }
      break;
  }
  // An appended handler is the class's only one of its kind: it hands the event on.
  if (appended) out.append(u"\r\n\t\tsuper;\r\n\r\n");
  AppendBanner(out, texts.endBanner);
}
