// The quest records the quest parser files for the merge phase: every field, the order of the
// lists, and what a syntax error leaves. Each test files under NPC names of its own, since the
// maps live for the whole process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fstring_table.h"
#include "parser_quest.h"
#include "quest_records.h"
#include "tests/support/stale_view.h"

namespace {

std::unique_ptr<CScript> StreamOf(const std::u16string& units) {
  FILE* file = std::tmpfile();
  std::fwrite(units.data(), sizeof(char16_t), units.size(), file);
  std::rewind(file);
  return CScript::Stream(file);
}

// Parses the text as a quest script (the tables are not open, so nothing is written).
int Parse(CScript& script) {
  QuestTables tables;
  CParserForQuest parser(script, tables);
  parser.lexer.BeginScript();
  return parser.yyparse();
}

// The records of the list, front to back, for reading by index.
std::vector<const StoredQuestEntry*> Records(const QuestEntryList* list) {
  std::vector<const StoredQuestEntry*> records;
  if (list != nullptr)
    for (const StoredQuestEntry& entry : *list) records.push_back(&entry);
  return records;
}

std::vector<const StoredQuestEntry*> ListOf(QuestEvent kind, std::u16string_view npc) {
  return Records(g_questHandlers.Find(kind, npc));
}

using Names = std::vector<std::u16string_view>;

Names Params(const StoredQuestEntry& entry) {
  Names names;
  ForEachParam(entry.handlerParams, [&names](std::u16string_view name) { names.push_back(name); });
  return names;
}

// A record's text as the generator prints it: up to its first 0 unit.
std::u16string_view Text(const char16_t* text) { return text; }

TEST(QuestRecords, EveryFieldOfATalkBlockAndOfAPlainBlock) {
  std::u16string text =
      u"quest_begin quest_id = 7 quest_name = [seven]\r\n"
      u" npc_begin npc_name = [rec_npc_a]\r\n"
      u"  talked_event_begin\r\n"
      u"   condition\r\n = [a > 1]\r\n"
      u"   choice_string = [Yes [really]]\r\n"
      u"   handler(b, a, b, quest_id\r\n) = [line1\r\nline2]\r\n"
      u"  talked_event_end\r\n"
      u"  quest_accepted_event_begin handler() = [go();] quest_accepted_event_end\r\n"
      u" npc_end\r\n"
      u"quest_end\r\n";
  ASSERT_EQ(0, Parse(*CScript::FromText(text)));

  auto talked = ListOf(QuestEvent::kTalked, u"rec_npc_a");
  ASSERT_EQ(1u, talked.size());
  const StoredQuestEntry& talk = *talked[0];
  EXPECT_EQ(7, talk.questId);
  EXPECT_EQ(u"seven", Text(talk.questName));
  EXPECT_EQ(u"rec_npc_a", Text(talk.npcName));
  EXPECT_EQ(u"a > 1", Text(talk.conditionText));
  EXPECT_EQ(u"Yes [really]", Text(talk.choiceText));
  EXPECT_EQ(u"line1\r\nline2", Text(talk.handlerCode));
  EXPECT_EQ(4, talk.conditionLine);  // the line of "condition", not of its "="
  EXPECT_EQ(8, talk.handlerLine);    // the line of the ")" that closes the parameters
  EXPECT_EQ((Names{u"a", u"b", u"quest_id"}), Params(talk));

  auto accepted = ListOf(QuestEvent::kQuestAccepted, u"rec_npc_a");
  ASSERT_EQ(1u, accepted.size());
  EXPECT_EQ(u"-_-3", Text(accepted[0]->conditionText));
  EXPECT_EQ(u"-_-4", Text(accepted[0]->choiceText));
  EXPECT_EQ(-1, accepted[0]->conditionLine);
  EXPECT_EQ(11, accepted[0]->handlerLine);
  EXPECT_EQ(u"go();", Text(accepted[0]->handlerCode));
  EXPECT_TRUE(Params(*accepted[0]).empty());

  // The other eight maps have nothing for the NPC.
  for (QuestEvent kind : {QuestEvent::kTalkSelected, QuestEvent::kMyDying, QuestEvent::kAttacked,
                          QuestEvent::kSpelled, QuestEvent::kTimerFired, QuestEvent::kTimerFiredEx,
                          QuestEvent::kCreated, QuestEvent::kMenuSelected})
    EXPECT_EQ(nullptr, g_questHandlers.Find(kind, u"rec_npc_a"));
}

TEST(QuestRecords, EachKindGoesToItsOwnMap) {
  struct Kind {
    const char16_t* word;
    QuestEvent kind;
  };
  const Kind kinds[] = {
      {u"quest_accepted", QuestEvent::kQuestAccepted}, {u"my_dying", QuestEvent::kMyDying},
      {u"attacked", QuestEvent::kAttacked},            {u"spelled", QuestEvent::kSpelled},
      {u"timer_fired", QuestEvent::kTimerFired},       {u"timer_fired_ex", QuestEvent::kTimerFiredEx},
      {u"created", QuestEvent::kCreated},              {u"menu_selected", QuestEvent::kMenuSelected},
  };
  std::u16string text = u"quest_begin quest_id = 1 quest_name = [kinds] npc_begin npc_name = [rec_kinds]\n"
                        u"talk_selected_event_begin condition = [c] choice_string = [s] handler() = [ts] "
                        u"talk_selected_event_end\n";
  for (const Kind& kind : kinds)
    text += std::u16string(kind.word) + u"_event_begin handler() = [" + kind.word + u"] " + kind.word +
            u"_event_end\n";
  text += u"npc_end quest_end";
  ASSERT_EQ(0, Parse(*StreamOf(text)));
  ASSERT_EQ(1u, ListOf(QuestEvent::kTalkSelected, u"rec_kinds").size());
  EXPECT_EQ(u"ts", Text(ListOf(QuestEvent::kTalkSelected, u"rec_kinds")[0]->handlerCode));
  for (const Kind& kind : kinds) {
    auto list = ListOf(kind.kind, u"rec_kinds");
    ASSERT_EQ(1u, list.size()) << std::string(kind.word, kind.word + std::u16string_view(kind.word).size());
    EXPECT_EQ(kind.word, Text(list[0]->handlerCode));
  }
  EXPECT_EQ(nullptr, g_questHandlers.Find(QuestEvent::kTalked, u"rec_kinds"));
}

TEST(QuestRecords, OneListPerNpcInScriptOrderAcrossQuests) {
  std::u16string text =
      u"quest_begin quest_id = 1 quest_name = [one]\n"
      u" npc_begin npc_name = [rec_order] talked_event_begin condition = [1] choice_string = [a]\n"
      u"  handler() = [first] talked_event_end\n"
      u"  talked_event_begin condition = [2] choice_string = [b] handler() = [second] talked_event_end\n"
      u" npc_end\n"
      u" npc_begin npc_name = [Rec_order] talked_event_begin condition = [3] choice_string = [c]\n"
      u"  handler() = [other case] talked_event_end npc_end\n"
      u"quest_end\n"
      u"quest_begin quest_id = 2 quest_name = [two]\n"
      u" npc_begin npc_name = [rec_order] talked_event_begin condition = [4] choice_string = [d]\n"
      u"  handler() = [third] talked_event_end npc_end\n"
      u"quest_end\n";
  ASSERT_EQ(0, Parse(*StreamOf(text)));
  const QuestEntryList* stored = g_questHandlers.Find(QuestEvent::kTalked, u"rec_order");
  ASSERT_NE(nullptr, stored);
  ASSERT_EQ(3u, stored->size());
  auto list = Records(stored);
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(u"first", Text(list[0]->handlerCode));
  EXPECT_EQ(u"second", Text(list[1]->handlerCode));
  EXPECT_EQ(u"third", Text(list[2]->handlerCode));
  EXPECT_EQ(&stored->front(), list[0]);
  EXPECT_EQ(&stored->back(), list[2]);
  EXPECT_EQ(1, list[1]->questId);
  EXPECT_EQ(2, list[2]->questId);
  EXPECT_EQ(u"two", Text(list[2]->questName));
  // Names that differ in case are separate keys.
  ASSERT_EQ(1u, ListOf(QuestEvent::kTalked, u"Rec_order").size());
  EXPECT_EQ(u"other case", Text(ListOf(QuestEvent::kTalked, u"Rec_order")[0]->handlerCode));
}

TEST(QuestRecords, ParameterListsAndChoicesByNumber) {
  std::u16string text =
      u"quest_begin quest_id = 1 quest_name = [params] npc_begin npc_name = [rec_params]\n"
      u" my_dying_event_begin handler(, a) = [x] my_dying_event_end\n"
      u" talked_event_begin condition = [1] choice_string = 99 handler(z) = [y] talked_event_end\n"
      u" attacked_event_begin handler() = [z] attacked_event_end\n"
      u"npc_end quest_end";
  ASSERT_EQ(0, Parse(*CScript::FromText(text)));
  ASSERT_EQ(1u, ListOf(QuestEvent::kMyDying, u"rec_params").size());
  EXPECT_EQ(Names{u"a"}, Params(*ListOf(QuestEvent::kMyDying, u"rec_params")[0]));
  // A choice number without an entry leaves the choice empty.
  auto talked = ListOf(QuestEvent::kTalked, u"rec_params");
  ASSERT_EQ(1u, talked.size());
  EXPECT_EQ(u"", Text(talked[0]->choiceText));
  EXPECT_EQ(Names{u"z"}, Params(*talked[0]));
  // An empty list empties the names of the block before.
  ASSERT_EQ(1u, ListOf(QuestEvent::kAttacked, u"rec_params").size());
  EXPECT_TRUE(Params(*ListOf(QuestEvent::kAttacked, u"rec_params")[0]).empty());
}

TEST(QuestRecords, ManyNpcsAreEachFoundByTheirWholeName) {
  // Enough names for the index to grow many times; names that are prefixes of others, the empty
  // name, and names that differ only in case.
  CQuestHandlers handlers;
  auto nameOf = [](int i) {
    std::string number = std::to_string(i);
    return u"npc_" + WideString(static_cast<size_t>(i % 7), u'x') +
           WideString(1, static_cast<char16_t>(u'A' + i % 26)) + WideString(number.begin(), number.end());
  };
  for (int i = 0; i < 20000; ++i) {
    CQuestEntry entry;
    entry.questId = i;
    entry.npcName = nameOf(i);
    handlers.File(QuestEvent::kCreated, entry);
  }
  CQuestEntry nameless;
  nameless.questId = -1;
  handlers.File(QuestEvent::kMyDying, nameless);
  for (int i = 0; i < 20000; ++i) {
    const QuestNpc* npc = handlers.FindNpc(nameOf(i));
    ASSERT_NE(nullptr, npc) << i;
    EXPECT_EQ(nameOf(i), npc->name);
    ASSERT_EQ(1u, npc->lists[static_cast<int>(QuestEvent::kCreated)].size());
    EXPECT_EQ(i, npc->lists[static_cast<int>(QuestEvent::kCreated)].front().questId);
    EXPECT_EQ(KindBit(QuestEvent::kCreated), npc->kinds);
  }
  EXPECT_EQ(nullptr, handlers.FindNpc(u"npc_"));
  EXPECT_EQ(nullptr, handlers.FindNpc(nameOf(1) + u"0"));
  EXPECT_EQ(nullptr, handlers.FindNpc(u"NPC_XB1"));
  ASSERT_NE(nullptr, handlers.FindNpc(u""));
  EXPECT_EQ(KindBit(QuestEvent::kMyDying), handlers.FindNpc(u"")->kinds);
  EXPECT_EQ(nullptr, handlers.Find(QuestEvent::kCreated, u""));
}

TEST(QuestRecords, AStoreReplacedWhileFullStartsEmpty) {
  // Blocks large enough to have their pages made ready on threads of their own, then the store
  // replaced as the fuzz target replaces it between inputs, then used again.
  CQuestHandlers handlers;
  for (int i = 0; i < 3000; ++i) {
    CQuestEntry entry;
    entry.npcName = u"big";
    entry.handlerCode = WideString(4000, static_cast<char16_t>(u'a' + i % 26));
    handlers.File(QuestEvent::kCreated, entry);
  }
  ASSERT_EQ(3000u, handlers.Find(QuestEvent::kCreated, u"big")->size());
  handlers = CQuestHandlers();
  EXPECT_EQ(nullptr, handlers.FindNpc(u"big"));
  CQuestEntry entry;
  entry.npcName = u"big";
  entry.handlerCode = u"again";
  handlers.File(QuestEvent::kCreated, entry);
  ASSERT_EQ(1u, handlers.Find(QuestEvent::kCreated, u"big")->size());
  EXPECT_EQ(u"again", Text(handlers.Find(QuestEvent::kCreated, u"big")->front().handlerCode));
}

TEST(QuestRecords, RepeatedParameterListsAreKeptOnce) {
  CQuestHandlers handlers;
  for (const QuestParamSet& params :
       {QuestParamSet{u"talker", u"_choice"}, QuestParamSet{u"b"}, QuestParamSet{u"_choice", u"talker"},
        QuestParamSet{}, QuestParamSet{u"talker"}, QuestParamSet{}}) {
    CQuestEntry entry;
    entry.npcName = u"shared";
    entry.handlerParams = params;
    handlers.File(QuestEvent::kCreated, entry);
  }
  auto list = Records(handlers.Find(QuestEvent::kCreated, u"shared"));
  ASSERT_EQ(6u, list.size());
  EXPECT_EQ(list[0]->handlerParams, list[2]->handlerParams);
  EXPECT_EQ(list[3]->handlerParams, list[5]->handlerParams);
  EXPECT_NE(list[0]->handlerParams, list[4]->handlerParams);
  EXPECT_EQ((Names{u"_choice", u"talker"}), Params(*list[2]));
  EXPECT_EQ(Names{u"b"}, Params(*list[1]));
  EXPECT_TRUE(Params(*list[3]).empty());
  EXPECT_EQ(Names{u"talker"}, Params(*list[4]));
}

TEST(QuestRecords, ABlockCutOffByASyntaxErrorAddsNothing) {
  std::u16string text =
      u"quest_begin quest_id = 1 quest_name = [cut] npc_begin npc_name = [rec_cut]\n"
      u" created_event_begin handler() = [kept] created_event_end\n"
      u" created_event_begin handler() = [lost] & created_event_end\n"
      u"npc_end quest_end";
  EXPECT_NE(0, Parse(*StreamOf(text)));
  auto list = ListOf(QuestEvent::kCreated, u"rec_cut");
  ASSERT_EQ(1u, list.size());
  EXPECT_EQ(u"kept", Text(list[0]->handlerCode));
}

TEST(QuestRecords, TextsOfManyBlocksStayWholeInAStream) {
  // Far more text than the scan buffer holds at once: every record keeps its own texts.
  std::u16string text = u"quest_begin quest_id = 1 quest_name = [many] npc_begin npc_name = [rec_many]\n";
  for (int i = 0; i < 2000; ++i) {
    std::u16string n(static_cast<size_t>(i % 50 + 1), static_cast<char16_t>(u'a' + i % 26));
    text += u"talked_event_begin condition = [c" + n + u"] choice_string = [s" + n +
            u"] handler() = [h" + n + u"] talked_event_end\n";
  }
  text += u"npc_end quest_end";
  ASSERT_EQ(0, Parse(*StreamOf(text)));
  auto list = ListOf(QuestEvent::kTalked, u"rec_many");
  ASSERT_EQ(2000u, list.size());
  for (int i = 0; i < 2000; ++i) {
    std::u16string n(static_cast<size_t>(i % 50 + 1), static_cast<char16_t>(u'a' + i % 26));
    ASSERT_EQ(u"c" + n, Text(list[i]->conditionText)) << i;
    ASSERT_EQ(u"s" + n, Text(list[i]->choiceText)) << i;
    ASSERT_EQ(u"h" + n, Text(list[i]->handlerCode)) << i;
  }
}

// The texts of an event block are views of the lexer's text store until the block is filed: the
// grammar lets them go after each block (EndRecord in "events"). Let go of one rule lower, after
// each parameter of the handler, the condition would be gone before the block is filed. Here
// the lexer is driven as the grammar would drive it then; in sanitizer builds the read of the
// condition stops the run.
TEST(QuestRecords, TextsLetGoOfBeforeTheirBlockIsFiledAreCaught) {
  SKIP_UNLESS_STALE_MEMORY_IS_POISONED();
  auto lexWithEndRecordAfterEachParameter = [] {
    using Token = missionscan::CQuestGrammar::token;
    std::unique_ptr<CScript> script = StreamOf(
        u"talked_event_begin condition = [near_gate] choice_string = [ask] "
        u"handler(talker, myself) = [x();] talked_event_end");
    CLexerForQuest lexer(*script);
    lexer.BeginScript();
    TokenValue value;
    TextView condition{nullptr, 0};
    for (int kind; (kind = lexer.Lex(&value)) != Token::YYEOF && kind != Token::YYUNDEF;) {
      if (kind == Token::BRACKET_TEXT && condition.data == nullptr) condition = value.text;
      if (kind == Token::IDENTIFIER) lexer.EndRecord();
    }
    // Where the grammar files the block.
    std::printf("%zu\n", condition.Str().size());
  };
  EXPECT_DEATH(lexWithEndRecordAfterEachParameter(), test_support::kStaleRead);
}

TEST(QuestRecords, NewlinesAndBracketsAnywhereInBracketTextsAreCounted) {
  // Handler texts of every length up to 40 with a newline or an inner bracket pair at every
  // place, then a text of over a million units: each record's handler line shows the lines
  // counted before it.
  std::u16string text = u"quest_begin quest_id = 1 quest_name = [lines] npc_begin npc_name = [rec_lines]\n";
  int line = 2;  // the events begin on the second line
  std::vector<int> expectedLines;
  std::vector<std::u16string> expectedCodes;
  auto addEvent = [&](const std::u16string& code) {
    text += u"created_event_begin handler() = [" + code + u"] created_event_end\n";
    expectedLines.push_back(line);
    expectedCodes.push_back(code);
    line += static_cast<int>(std::count(code.begin(), code.end(), u'\n')) + 1;
  };
  for (size_t length = 1; length <= 40; ++length) {
    for (size_t at = 0; at < length; ++at) {
      std::u16string code(length, u'x');
      code[at] = u'\n';
      addEvent(code);
      if (at + 1 < length) {
        code[at] = u'[';
        code[at + 1] = u']';
        addEvent(code);
      }
    }
  }
  // More newlines than a 16-bit count holds, in one run.
  std::u16string longCode;
  for (int i = 0; i < 80000; ++i) longCode += u"abcdef\n";
  longCode.append(600000, u'\n');
  addEvent(longCode);
  addEvent(u"after");
  text += u"npc_end quest_end";
  // Streamed, and whole (where one run can reach over the whole long text).
  ASSERT_EQ(0, Parse(*StreamOf(text)));
  std::u16string whole = text;
  whole.replace(whole.find(u"rec_lines"), 9, u"rec_whole");
  ASSERT_EQ(0, Parse(*CScript::FromText(whole)));
  for (std::u16string_view npc : {u"rec_lines", u"rec_whole"}) {
    auto list = ListOf(QuestEvent::kCreated, npc);
    ASSERT_EQ(expectedLines.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      ASSERT_EQ(expectedLines[i], list[i]->handlerLine) << i;
      ASSERT_EQ(expectedCodes[i], Text(list[i]->handlerCode)) << i;
    }
  }
}

TEST(QuestRecords, ManyRecordsAndLongTextsStayWhole) {
  // More records and text than one of the store's blocks holds, and texts long enough to get
  // blocks of their own.
  CQuestHandlers handlers;
  auto codeOf = [](int i) {
    return i % 10000 == 8 ? WideString(300000 + i, u'L') : WideString(i % 90 + 1, u'a' + i % 26);
  };
  for (int i = 0; i < 40000; ++i) {
    CQuestEntry entry;
    entry.questId = i;
    entry.questName = u"quest";
    entry.npcName = i % 2 == 0 ? u"even" : u"odd";
    entry.handlerCode = codeOf(i);
    entry.handlerParams = {u"p" + WideString(i % 5, u'x')};
    handlers.File(QuestEvent::kCreated, entry);
  }
  const QuestEntryList* even = handlers.Find(QuestEvent::kCreated, u"even");
  ASSERT_NE(nullptr, even);
  ASSERT_EQ(20000u, even->size());
  int i = 0;
  for (const StoredQuestEntry& entry : *even) {
    ASSERT_EQ(i, entry.questId);
    ASSERT_EQ(u"even", Text(entry.npcName));
    ASSERT_EQ(codeOf(i), Text(entry.handlerCode)) << i;
    WideString param = u"p" + WideString(i % 5, u'x');
    ASSERT_EQ(Names{param}, Params(entry)) << i;
    i += 2;
  }
  EXPECT_EQ(40000, i);
  EXPECT_EQ(codeOf(39999), Text(handlers.Find(QuestEvent::kCreated, u"odd")->back().handlerCode));
}

}  // namespace
