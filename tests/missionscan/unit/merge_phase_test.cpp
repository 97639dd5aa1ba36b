// The merge phase on quest records built here, and on scripts too large or too random to keep
// as case files.
#include "merge_phase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "frame/read_ahead.h"
#include "quest_handler_generator.h"
#include "tests/support/scratch_dir.h"

namespace {

using test_support::ScratchDir;
using test_support::Utf16;
using test_support::WorkingDirectory;

CQuestEntry Entry(int questId, std::u16string npc, std::u16string code, QuestParamSet params = {}) {
  CQuestEntry entry;
  entry.questId = questId;
  entry.questName = u"quest_" + std::u16string(1, static_cast<char16_t>(u'a' + questId % 26));
  entry.npcName = std::move(npc);
  entry.handlerCode = std::move(code);
  entry.handlerLine = questId + 1;
  entry.handlerParams = std::move(params);
  return entry;
}

CQuestEntry TalkEntry(int questId, std::u16string npc, std::u16string code,
                      QuestParamSet params = {}) {
  CQuestEntry entry = Entry(questId, std::move(npc), std::move(code), std::move(params));
  entry.conditionText = u"cond";
  entry.choiceText = u"choice";
  entry.conditionLine = questId;
  return entry;
}

size_t Count(const std::u16string& text, std::u16string_view what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::u16string::npos;
       at = text.find(what, at + what.size()))
    ++count;
  return count;
}

// Runs the merge phase in a fresh working directory on the script's bytes.
class MergeRun : public testing::Test {
 protected:
  MergeRun() : cwd_(dir_.Path()) {}

  bool Merge(const std::string& scriptBytes) {
    std::ofstream(dir_.Join("ai_script.txt"), std::ios::binary) << scriptBytes;
    testing::internal::CaptureStdout();
    bool ok = RunQuestMerge(handlers);
    report = testing::internal::GetCapturedStdout();
    return ok;
  }

  // ai_merged.txt without its byte-order mark, as units.
  std::u16string Merged() const {
    std::ifstream in(dir_.Join("ai_merged.txt"), std::ios::binary | std::ios::ate);
    std::string raw(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(raw.data(), static_cast<std::streamsize>(raw.size()));
    EXPECT_GE(raw.size(), 2u);
    EXPECT_EQ(raw.substr(0, 2), "\xFF\xFE");
    // The units as they are stored, low byte first, which is how this machine holds them.
    std::u16string units(raw.size() < 2 ? 0 : (raw.size() - 2) / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), raw.data() + 2, units.size() * sizeof(char16_t));
    return units;
  }

  CQuestHandlers handlers;
  std::string report;

 private:
  ScratchDir dir_;
  WorkingDirectory cwd_;
};

TEST(QuestHandlerGenerator, AddsOnlyTheMissingParametersInCodeUnitOrder) {
  CQuestHandlers handlers;
  handlers.File(QuestEvent::kTalked, TalkEntry(1, u"npc", u"a();", {u"_arg", u"talker"}));
  handlers.File(QuestEvent::kTalked, TalkEntry(2, u"npc", u"b();", {u"Zed", u"_arg"}));
  handlers.File(QuestEvent::kMyDying, Entry(3, u"npc", u"c();"));
  CQuestHandlerGenerator generator;
  struct Case {
    QuestEvent kind;
    std::u16string className;
    std::vector<std::u16string_view> header;  // as the header lists them
    std::u16string expected;
  };
  const Case cases[] = {
      {QuestEvent::kTalked, u"npc", {}, u"Zed, _arg, talker"},
      {QuestEvent::kTalked, u"npc", {u"talker"}, u", Zed, _arg"},
      {QuestEvent::kTalked, u"npc", {u"x", u"talker", u"Zed", u"_arg"}, u""},
      {QuestEvent::kTalked, u"npc", {u"talker", u"a", u"talker", u"Zed"}, u", _arg"},
      {QuestEvent::kTalked, u"npc", {u"_arg", u"_arg"}, u", Zed, talker"},
      {QuestEvent::kTalked, u"NPC", {}, u""},         // names match case and all
      {QuestEvent::kMyDying, u"npc", {}, u""},        // no parameter needed
      {QuestEvent::kQuestAccepted, u"npc", {}, u""},  // no records: not even the fixed one
  };
  CHeaderParams header;
  for (const Case& c : cases) {
    header.Clear();
    for (std::u16string_view name : c.header) header.Add(name);
    std::u16string out;
    generator.WriteHandlerParams(c.kind, handlers.FindNpc(c.className), header.Sorted(), out);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(QuestHandlerGenerator, HeaderParamsComeSortedWithRepeats) {
  CHeaderParams header;
  for (std::u16string_view name : {u"b", u"_a", u"B", u"b", u"ab"}) header.Add(name);
  std::span<const std::u16string_view> names = header.Sorted();
  std::vector<std::u16string_view> sorted(names.begin(), names.end());
  EXPECT_EQ(sorted, (std::vector<std::u16string_view>{u"B", u"_a", u"ab", u"b", u"b"}));
  header.Clear();
  EXPECT_TRUE(header.Sorted().empty());
}

TEST(QuestHandlerGenerator, AppendedBlockDiffersOnlyByHandingTheEventOn) {
  CQuestHandlers handlers;
  handlers.File(QuestEvent::kTalkSelected, TalkEntry(4, u"npc", u"x();"));
  handlers.File(QuestEvent::kSpelled, Entry(5, u"npc", u"y();"));
  CQuestHandlerGenerator generator;
  const QuestNpc* npc = handlers.FindNpc(u"npc");
  for (QuestEvent kind : {QuestEvent::kTalkSelected, QuestEvent::kSpelled}) {
    std::u16string inPlace, appended;
    generator.WriteHandlerCode(kind, npc, false, inPlace);
    generator.WriteHandlerCode(kind, npc, true, appended);
    size_t endBanner = inPlace.rfind(u"\t\t/****");
    ASSERT_NE(endBanner, std::u16string::npos);
    EXPECT_EQ(appended,
              inPlace.substr(0, endBanner) + u"\r\n\t\tsuper;\r\n\r\n" + inPlace.substr(endBanner));
  }
  std::u16string nothing;
  generator.WriteHandlerCode(QuestEvent::kCreated, npc, true, nothing);
  generator.WriteHandlerCode(QuestEvent::kSpelled, nullptr, true, nothing);
  EXPECT_EQ(nothing, u"");
}

// A script with no class of a quest NPC is copied unit for unit, whatever it holds.
TEST_F(MergeRun, ScriptWithoutQuestClassesIsCopiedUnchanged) {
  handlers.File(QuestEvent::kTalked, TalkEntry(1, u"elsewhere", u"a();"));
  std::u16string script =
      u"// header\r\nclass a : b {\r\nparameter:\r\n\tint x = 1; /* c /* nested */ still */\r\n"
      u"handler:\r\n\tEventHandler TALKED( talker , y ) // t\r\n\t{\r\n\t\tf(x, y);\r\n\t}\r\n"
      u"\tEventHandler SEE(c) { if (c) { g(); } }\r\n\tEventHandler\r\n}\r\n{ } } {\r\n"
      u"class c{EventHandler MY_DYING(){}}\n\rclass d\r:\re\r{\r}\r// end";
  ASSERT_TRUE(Merge(Utf16(script)));
  EXPECT_EQ(Merged(), script);
  EXPECT_EQ(report, "--- Quest Merge process succeeded ---\n");
}

// Random units: never a crash or a hang; the copy is the script up to where the parse stopped,
// less the ")" or "}" it stopped at.
TEST_F(MergeRun, RandomUnitsAreCopiedUpToWhereTheParseStops) {
  std::mt19937 random(20261213);
  const char16_t alphabet[] =
      u"(){}:,*/ \t\r\nclassEventHandlerTALKEDMY_DYINGhandler\0x\xD800\xFFFF";
  for (int round = 0; round < 200; ++round) {
    std::u16string script;
    size_t length = random() % 400;
    for (size_t i = 0; i < length; ++i) {
      char16_t unit = random() % 4 == 0 ? static_cast<char16_t>(random())
                                        : alphabet[random() % (std::size(alphabet) - 1)];
      script.push_back(unit);
    }
    bool ok = Merge(Utf16(script));
    std::u16string merged = Merged();
    ASSERT_LE(merged.size(), script.size());
    if (ok) {
      EXPECT_EQ(merged, script);
    } else {
      EXPECT_TRUE(merged == script.substr(0, merged.size()));
      EXPECT_NE(report.find("parsing line["), std::string::npos);
    }
  }
}

// A word the parser keeps (a class name, a parameter name) that ends just before the end of a
// read-ahead block, the blanks after it running into the next block: the parser takes the word
// in the reduction right after reading it, before the lexer reads on and gives the block back.
// A grammar that read a look-ahead first would take it from a block given back (poisoned in
// sanitizer builds, where the read stops the test).
TEST_F(MergeRun, AWordAtTheEndOfAReadBlockIsTakenBeforeTheScanLeavesIt) {
  handlers.File(QuestEvent::kTalked, TalkEntry(1, u"edge_keeper", u"edge();", {u"edge_param", u"other"}));
  struct Case {
    std::u16string beforeEdge;  // ends with the word
    std::u16string afterEdge;
    std::u16string inserted;  // found in the copy once
  };
  const Case cases[] = {
      {u"class edge_keeper", u"{\n}\n", u"edge();"},
      {u"class edge_keeper {\nhandler:\nEventHandler TALKED(edge_param", u", talker) {}\n}\n",
       u", talker, other)"},
  };
  // The first block holds the byte-order mark and then this many units.
  const size_t firstBlockUnits = CReadAhead::BlockBytes() / 2 - 1;
  for (const Case& c : cases) {
    size_t filler = firstBlockUnits - 10 - c.beforeEdge.size();
    std::u16string script = u"//" + std::u16string(filler - 3, u'x') + u"\n" + c.beforeEdge +
                            std::u16string(40, u' ') + c.afterEdge;
    ASSERT_TRUE(Merge(Utf16(script)));
    EXPECT_EQ(Count(Merged(), c.inserted), 1u);
  }
}

TEST_F(MergeRun, ClassOfAHundredThousandHandlersGetsTheCodeInEach) {
  handlers.File(QuestEvent::kAttacked, Entry(1, u"big", u"hit();", {u"attacker"}));
  std::u16string script = u"class big {\r\nhandler:\r\n";
  for (int i = 0; i < 100000; ++i) script += u"EventHandler ATTACKED() { x; }\r\n";
  script += u"}\r\n";
  ASSERT_TRUE(Merge(Utf16(script)));
  std::u16string merged = Merged();
  EXPECT_EQ(Count(merged, u"EventHandler ATTACKED(attacker) {\r\n\t\t/****"), 100000u);
  EXPECT_EQ(Count(merged, u"hit();"), 100000u);
  EXPECT_EQ(Count(merged, u"super;"), 0u);
}

TEST_F(MergeRun, TenThousandQuestsOnOneNpcAreNumberedInOrder) {
  for (int quest = 0; quest < 10000; ++quest)
    handlers.File(QuestEvent::kTalked,
                  TalkEntry(quest, u"busy", u"q" + std::u16string(1, u'0' + quest % 10) + u"();"));
  ASSERT_TRUE(Merge(Utf16(u"class busy {\r\n}\r\n")));
  std::u16string merged = Merged();
  EXPECT_EQ(Count(merged, u"AddChoice("), 10000u);
  EXPECT_LT(merged.find(u"AddChoice(9998,"), merged.find(u"AddChoice(9999,"));
  EXPECT_LT(merged.find(u"AddChoice(9999,"), merged.find(u"case 0:"));
  EXPECT_LT(merged.find(u"case 9998:"), merged.find(u"case 9999:"));
  EXPECT_EQ(merged.substr(0, 29), u"class busy {\r\nhandler:\r\n\tEven");
  EXPECT_EQ(merged.substr(merged.size() - 3), u"}\r\n");
}

TEST_F(MergeRun, DeepNestingNeitherOverflowsNorLosesUnits) {
  handlers.File(QuestEvent::kCreated, Entry(1, u"deep", u"d();"));
  std::u16string script = u"class deep ";
  script.append(1000000, u'{');
  script.append(1000000, u'}');
  ASSERT_TRUE(Merge(Utf16(script)));
  std::u16string merged = Merged();
  // The class's own "{" is the first of the million: the last "}" closes it.
  EXPECT_EQ(Count(merged, u"d();"), 1u);
  EXPECT_TRUE(merged.substr(0, 1000011) == script.substr(0, 1000011));
  EXPECT_TRUE(merged.substr(1000011, 999999) == std::u16string(999999, u'}'));
  EXPECT_EQ(merged.substr(merged.size() - 7), u"\t}\r\n\r\n}");
}

TEST_F(MergeRun, CommentOpenAtTheEndTakesTheRestAndTheClassStaysOpen) {
  handlers.File(QuestEvent::kCreated, Entry(1, u"open", u"o();"));
  std::u16string script = u"class open {\r\n/* never closed } /* {\r\n";
  ASSERT_TRUE(Merge(Utf16(script)));
  EXPECT_EQ(Merged(), script);
}

}  // namespace
