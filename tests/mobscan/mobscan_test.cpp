// mobscan end to end: npcdata.txt in, npc_pch.txt, npc_pch2.txt and the console report out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;
using e2e::Utf8;
using namespace std::string_literals;

const std::string kFinished = "--- NPC Data checking finished ---\n";
const std::string kTables = e2e::MissingTables();
const std::string kSyntaxError = "syntax error\n";

File Script(std::u16string_view text) { return {"npcdata.txt", Utf16(text)}; }
File Pch(std::u16string_view lines) { return {"npc_pch.txt", Utf16(lines)}; }
File Pch2(std::u16string_view lines) { return {"npc_pch2.txt", Utf16(lines)}; }
File Items(std::u16string_view lines) { return {"item_pch.txt", Utf16(lines)}; }

// What a failed parse prints: the last 100 units the lexer read, oldest first (slots never
// written come first as NUL units), then the line and the id of the last NPC header.
std::string Failed(std::u16string_view read, int line, int lastNpcId) {
  std::u16string ring(100 - std::min<size_t>(read.size(), 100), u'\0');
  ring += read.substr(read.size() - std::min<size_t>(read.size(), 100));
  return Utf8(ring) + "\r\n\r\nparsing line[" + std::to_string(line) +
         "] failed.  (last npc id=" + std::to_string(lastNpcId) + ")\n";
}

struct Case {
  const char* name;
  std::vector<File> files;
  std::string out;
  std::string err;
  int exitCode;
  std::u16string pch;
  std::u16string pch2;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MobscanCase : public testing::TestWithParam<Case> {};

TEST_P(MobscanCase, Runs) {
  const Case& c = GetParam();
  e2e::RunAndCheck(c.files, {c.out, c.err, c.exitCode, {Pch(c.pch), Pch2(c.pch2)}});
}

const char16_t kSampleNpcs[] =
    u"// two NPCs\r\n"
    u"npc_begin\twarrior\t7\t[gremlin]\r\n"
    u"\tlevel = 5\tRACE = beast\tSex = male\tTEND = a\tORG_HP = 120.5\texp = $3000\r\n"
    u"\tBASE_ATTACK_TYPE = fist\tbase_damage_range = {0;0;80;120}\tFRIENDS = {beast;Plant}\r\n"
    u"\tSKILL_LIST = {@gremlin}\tCATEGORY = { 3 ; 5 }\tcorpse_time = 7\r\n"
    u"\tNPC_AI = {[gremlin_ai];{[speed]=1.5};{[shout]=[run]};{[mode]=2};}\r\n"
    u"npc_end\r\n"
    u"npc_begin merchant 8 [trader] STATUS = Normal CLAN = {} category = {} "
    u"NPC_AI = {[merchant_ai]} ground_low = 5. npc_end\r\n";

INSTANTIATE_TEST_SUITE_P(
    Scripts, MobscanCase,
    testing::Values(
        Case{"HeadersFieldsAndCategories",
             {Script(kSampleNpcs)},
             kTables + kFinished,
             "",
             0,
             u"[gremlin]\t=\t1000007\r\n[trader]\t=\t1000008\r\n",
             u"3\t=\t7\r\n5\t=\t7\r\n"},
        Case{"EmptyScriptIsAccepted", {Script(u"")}, kTables + kFinished, "", 0, u"", u""},
        Case{"CommentsAndBlanksOnly",
             {Script(u"// only comments\r\n \t\r\n// and a last line without its newline")},
             kTables + kFinished,
             "",
             0,
             u"",
             u""},
        Case{"CommentAtTheEndOfTheInput",
             {Script(u"npc_begin warrior 1 [a] npc_end // [x ~ @y 1.5")},
             kTables + kFinished,
             "",
             0,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{"ClassWords",
             {Script(u"npc_begin WARRIOR 7 [a] npc_end\n"
                     u"npc_begin Guild_Master 8 [b] npc_end\n"
                     u"npc_begin hero 9 [c]\n\nnpc_end\n"
                     u"npc_begin human 10 [d] npc_end\n")},
             // The header's checks run when its name is read, before the next token.
             kTables +
                 "[3] [PARSER_NPC] class_define: undefined [hero]\n"
                 "[6] [PARSER_NPC] class_define: undefined [human]\n" +
                 kFinished,
             "",
             0,
             u"[a]\t=\t1000007\r\n[b]\t=\t1000008\r\n[c]\t=\t1000009\r\n[d]\t=\t1000010\r\n",
             u""},
        Case{"SingleWordSettings",
             {Script(u"npc_begin warrior 1 [a]\n"
                     u"RACE = human\n"
                     u"race = HUMAN\n"
                     u"RACE = warrior\n"
                     u"LEVEL = human\n"
                     u"NPC_AI = anything\n"
                     u"npc_ai = Anything\n"
                     u"STATUS = Drunken\tbase_attack_type = dualfist\tTend = P\tclass = Pet\n"
                     u"SEX = none\n\n"
                     u"npc_end\n")},
             kTables +
                 "[4] [PARSER_NPC] Undefined id[72,warrior]\n"
                 "[5] [PARSER_NPC] Undefined id[71,human]\n"
                 "[9] [PARSER_NPC] Undefined id[74,none]\n" +
                 kFinished,
             "",
             0,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{"OtherValueFormsAreNotChecked",
             {Script(u"npc_begin warrior 1 [a] RACE = {warrior; x} RACE = 5 RACE = [text] "
                     u"RACE = -1.5 RACE = {} RACE = {1; 2} RACE = {[ai]} RACE = {[ai]; {[p] = 1}} "
                     u"RACE = {[ai]; {[p] = [v]}; {[q] = 2.5};} LEVEL = 5. LEVEL = --5.5 npc_end")},
             kTables + kFinished,
             "",
             0,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{"CategoryLines",
             {Script(u"npc_begin warrior 7 [a] CATEGORY = {3; 5} category = {} Category = {3} "
                     u"npc_end npc_begin warrior 8 [b] CATEGORY = {-1} npc_end")},
             kTables + kFinished,
             "",
             0,
             u"[a]\t=\t1000007\r\n[b]\t=\t1000008\r\n",
             u"3\t=\t7\r\n5\t=\t7\r\n3\t=\t7\r\n-1\t=\t8\r\n"},
        Case{"DropAndGoodNames",
             {Script(u"npc_begin warrior 1 [a]\n"
                     u"ITEM_MAKE_LIST = {{[sword]; 1; 2; 0.5}; {[no_such_item]; 1; 2; 0.5}}\n"
                     u"ADDITIONAL_MAKE_LIST = {{[shield]; 1; 2; 3}; {[gone]; 1; 2; 3}}\n"
                     u"SELLING_GOODS = {{[shield]; 10}; {[nothing]; 20}}\n"
                     u"CORPSE_MAKE_LIST = {{[a]; 1; 1; 1}}\n"
                     u"npc_end\n"),
              // The second record follows the first one's number directly.
              Items(u"[sword]\t=\t5[shield]\t=\t6\r\n")},
             e2e::MissingTables({"item_pch.txt"}) +
                 "[2] Undefined item name[no_such_item] in line [2]\n"
                 "[3] Undefined item name[gone] in line [3]\n"
                 "[4] Undefined good name[nothing] in line [4]\n" +
                 kFinished,
             "",
             0,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{
            "DropCheckedWhenItsBraceCloses",
            {Script(
                u"npc_begin warrior 1 [a] ITEM_MAKE_LIST = {{[x]; 1; 2;\n3}\n;\n{[y]; 1; 1; 1\n}}\n"
                u"BUYING_GOODS = {{[z]; 1\n}\n}\nnpc_end")},
            kTables +
                "[2] Undefined item name[x] in line [2]\n"
                "[5] Undefined item name[y] in line [5]\n"
                "[7] Undefined good name[z] in line [7]\n" +
                kFinished,
            "",
            0,
            u"[a]\t=\t1000001\r\n",
            u""},
        Case{"NewlinesInsideStringsAreCounted",
             {Script(u"npc_begin warrior 1 [two // not a comment\nline]\n"
                     u"SEX = x\n"
                     u"ITEM_MAKE_LIST = {{[multi\nline\nitem]; 1; 1; 1}}\n"
                     u"LEVEL = 1 #\n"
                     u"npc_end\n")},
             kTables +
                 "[3] [PARSER_NPC] Undefined id[74,x]\n"
                 "[6] Undefined item name[multi\nline\nitem] in line [6]\n"
                 "[7] [LEXER_ERROR] Invalid char = #\n" +
                 kFinished,
             "",
             0,
             u"[two // not a comment\nline]\t=\t1000001\r\n",
             u""},
        Case{"References",
             {Script(u"npc_begin warrior 1 [first] npc_end\n"
                     u"npc_begin warrior 2 [second]\n"
                     u"CATEGORY = {@_x9; @first; @old; @second; @missing; @neg}\n"
                     u"npc_end\n"),
              Items(u"[_x9]\t=\t42\r\n[neg]\t=\t-1\r\n"),
              // The previous run's table is read before it is emptied.
              Pch(u"[old]\t=\t1000005\r\n")},
             e2e::MissingTables({"item_pch.txt", "npc_pch.txt"}) +
                 "[3] line[3] : Undefined precompiled name[missing]\n"
                 // A name stored as -1 reads as absent.
                 "[3] line[3] : Undefined precompiled name[neg]\n" +
                 kFinished,
             "",
             0,
             u"[first]\t=\t1000001\r\n[second]\t=\t1000002\r\n",
             u"42\t=\t2\r\n1\t=\t2\r\n1000005\t=\t2\r\n1\t=\t2\r\n-1\t=\t2\r\n-1\t=\t2\r\n"},
        Case{"Integers",
             {Script(u"npc_begin warrior 7 [a] CATEGORY = {-5; $12; $0; 0; 4294967297; 2147483648; "
                     u"-2147483648; 4294967296; 2147483647} npc_end\n"
                     // The NPC number is the id plus 1000000 in 32-bit arithmetic.
                     u"npc_begin warrior 2147483647 [big] npc_end npc_begin warrior -1000001 [neg] "
                     u"npc_end")},
             kTables + kFinished,
             "",
             0,
             u"[a]\t=\t1000007\r\n[big]\t=\t-2146483649\r\n[neg]\t=\t-1\r\n",
             u"-5\t=\t7\r\n12\t=\t7\r\n0\t=\t7\r\n0\t=\t7\r\n1\t=\t7\r\n-2147483648\t=\t7\r\n"
             u"-2147483648\t=\t7\r\n0\t=\t7\r\n2147483647\t=\t7\r\n"},
        Case{"InvalidCharacters",
             {Script(u"npc_begin warrior 1 [a]\n"
                     u"LEVEL = -.5\n"
                     u"# \u00e9 \f\ufeff \u00a0\n"
                     u"CATEGORY = {--5; $-5; @1}\n"
                     u"npc_end\n")},
             kTables +
                 "[2] [LEXER_ERROR] Invalid char = -\n"
                 "[2] [LEXER_ERROR] Invalid char = .\n"
                 "[3] [LEXER_ERROR] Invalid char = #\n"
                 "[3] [LEXER_ERROR] Invalid char = \u00e9\n"
                 "[3] [LEXER_ERROR] Invalid char = \f\n"
                 "[3] [LEXER_ERROR] Invalid char = \ufeff\n"
                 "[3] [LEXER_ERROR] Invalid char = \u00a0\n"
                 "[4] [LEXER_ERROR] Invalid char = -\n"
                 "[4] [LEXER_ERROR] Invalid char = $\n"
                 "[4] [LEXER_ERROR] Invalid char = @\n" +
                 kFinished,
             "",
             0,
             u"[a]\t=\t1000001\r\n",
             u"-5\t=\t1\r\n-5\t=\t1\r\n1\t=\t1\r\n"},
        Case{"UnclosedBracketIsAnInvalidCharacter",
             {Script(u"npc_begin warrior 1 [a] SEX = [male[b]\nnpc_end")},
             kTables + "[1] [LEXER_ERROR] Invalid char = [\n" +
                 // The string ends at its "]": nothing after it was read.
                 Failed(u"npc_begin warrior 1 [a] SEX = [male[b]", 1, 1) + kFinished,
             kSyntaxError,
             1,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{"UnclosedBracketReadsOnToTheEnd",
             {Script(u"npc_begin warrior 1 [a] LEVEL = [oops ~ and the rest of the script")},
             kTables +
                 "[1] [LEXER_ERROR] Invalid char = [\n"
                 "[1] [PARSER_NPC] Undefined id[71,oops]\n" +
                 Failed(u"npc_begin warrior 1 [a] LEVEL = [oops ~ and the rest of the script", 1,
                        1) +
                 kFinished,
             kSyntaxError,
             1,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{
            "EmptyAndOddNames",
            {Script(u"npc_begin warrior 1 [] npc_end npc_begin warrior 2 [a\0b] npc_end "
                    u"npc_begin warrior 3 [\xd800\xffff] npc_end npc_begin warrior 4 [] npc_end"s)},
            kTables + kFinished,
            "",
            0,
            // A name is written up to a NUL unit; every other unit as it is.
            u"[]\t=\t1000001\r\n[a]\t=\t1000002\r\n[\xd800\xffff]\t=\t1000003\r\n[]\t="
            u"\t1000004\r\n",
            u""},
        Case{"NulUnitOutsideBrackets",
             {Script(u"npc_begin warrior 1 [a]\0 npc_end"s)},
             kTables + "[1] [LEXER_ERROR] Invalid char = \n" + kFinished,
             "",
             0,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{"SyntaxErrorInsideABlock",
             {Script(u"npc_begin warrior 7 [gremlin]\r\nCATEGORY = {1}\r\nLEVEL 5\r\nnpc_end\r\n")},
             kTables +
                 Failed(u"npc_begin warrior 7 [gremlin]\r\nCATEGORY = {1}\r\nLEVEL 5\r", 3, 7) +
                 kFinished,
             kSyntaxError,
             1,
             u"[gremlin]\t=\t1000007\r\n",
             u"1\t=\t7\r\n"},
        Case{"BlockUnterminatedAtTheEnd",
             {Script(u"npc_begin warrior 3 [x]\nLEVEL = 1\nCATEGORY = {4; 5")},
             kTables + Failed(u"npc_begin warrior 3 [x]\nLEVEL = 1\nCATEGORY = {4; 5", 3, 3) +
                 kFinished,
             kSyntaxError,
             1,
             u"[x]\t=\t1000003\r\n",
             u"4\t=\t3\r\n5\t=\t3\r\n"},
        Case{"FailureBeforeAnyHeader",
             {Script(u"npc_end")},
             // No NPC has been read: the last id shows as 0.
             kTables + Failed(u"npc_end", 1, 0) + kFinished,
             kSyntaxError,
             1,
             u"",
             u""},
        Case{"UpperCaseBlockKeywordIsAWord",
             {Script(u"NPC_BEGIN warrior 1 [a] npc_end")},
             kTables + Failed(u"NPC_BEGIN ", 1, 0) + kFinished,
             kSyntaxError,
             1,
             u"",
             u""},
        Case{"LowerCaseOnlyFieldInUpperCase",
             {Script(u"npc_begin warrior 1 [a] ground_low = {1;2} GROUND_LOW = {1;2} npc_end")},
             kTables + Failed(u"npc_begin warrior 1 [a] ground_low = {1;2} GROUND_LOW ", 1, 1) +
                 kFinished,
             kSyntaxError,
             1,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{"KeywordOnlyAsAWholeWord",
             {Script(u"npc_begin warrior 1 [a] LEVELS = 1 npc_end")},
             kTables + Failed(u"npc_begin warrior 1 [a] LEVELS ", 1, 1) + kFinished,
             kSyntaxError,
             1,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{"TildeEndsTheParse",
             {Script(u"npc_begin warrior 1 [a] ~ npc_end")},
             kTables + Failed(u"npc_begin warrior 1 [a] ~", 1, 1) + kFinished,
             kSyntaxError,
             1,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{"LeadingZeroSplitsTheNumber",
             {Script(u"npc_begin warrior 1 [a] CATEGORY = {007} npc_end")},
             // The first 0 is written before the second one is found out of place.
             kTables + Failed(u"npc_begin warrior 1 [a] CATEGORY = {007", 1, 1) + kFinished,
             kSyntaxError,
             1,
             u"[a]\t=\t1000001\r\n",
             u"0\t=\t1\r\n"},
        Case{"DecimalThenAPoint",
             {Script(u"npc_begin warrior 1 [a] LEVEL = 3.14.15 npc_end")},
             kTables + "[1] [LEXER_ERROR] Invalid char = .\n" +
                 Failed(u"npc_begin warrior 1 [a] LEVEL = 3.14.15 ", 1, 1) + kFinished,
             kSyntaxError,
             1,
             u"[a]\t=\t1000001\r\n",
             u""},
        Case{"HexadecimalIsANumberAndAWord",
             {Script(u"npc_begin warrior 1 [a] CATEGORY = {0x10} npc_end")},
             kTables + Failed(u"npc_begin warrior 1 [a] CATEGORY = {0x10}", 1, 1) + kFinished,
             kSyntaxError,
             1,
             u"[a]\t=\t1000001\r\n",
             u"0\t=\t1\r\n"},
        Case{"RingHoldsTheLast100Units",
             {Script(u"// " + std::u16string(150, u'x') + u"\nnpc_begin warrior 4 [a] npc_end ;")},
             kTables +
                 Failed(u"// " + std::u16string(150, u'x') + u"\nnpc_begin warrior 4 [a] npc_end ;",
                        2, 4) +
                 kFinished,
             kSyntaxError,
             1,
             u"[a]\t=\t1000004\r\n",
             u""},
        Case{"TwoHeadersWithOneName",
             {Script(u"npc_begin warrior 1 [a] npc_end npc_begin warrior 1 [a] npc_end")},
             kTables + kFinished,
             "",
             0,
             u"[a]\t=\t1000001\r\n[a]\t=\t1000001\r\n",
             u""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Each field keyword with its code; those marked match in lower case only.
struct Keyword {
  const char16_t* word;
  int code;
  bool lowerCaseOnly;
};

const Keyword kKeywords[] = {
    {u"NAME_ID", 2, false},
    {u"LEVEL", 71, false},
    {u"RACE", 72, false},
    {u"CLASS", 73, false},
    {u"SEX", 74, false},
    {u"TEND", 75, false},
    {u"INT", 76, false},
    {u"STR", 77, false},
    {u"CON", 78, false},
    {u"MEN", 79, false},
    {u"DEX", 80, false},
    {u"WIT", 81, false},
    {u"EXP", 82, false},
    {u"HP_INCREASE", 83, false},
    {u"MP_INCREASE", 84, false},
    {u"ORG_HP_REGEN", 161, false},
    {u"ORG_MP_REGEN", 162, false},
    {u"BASE_HP_REGEN", 85, false},
    {u"BASE_MP_REGEN", 86, false},
    {u"WEAPON", 87, false},
    {u"ARMOR", 88, false},
    {u"PHYSICAL_HIT_MODIFY", 89, false},
    {u"BASE_PHYSICAL_ATTACK", 90, false},
    {u"BASE_CRITICAL", 91, false},
    {u"BASE_ATTACK_SPEED", 93, false},
    {u"BASE_DEFEND", 94, false},
    {u"BASE_HIT", 95, false},
    {u"BASE_AVOID", 96, false},
    {u"PHYSICAL_AVOID_MODIFY", 97, false},
    {u"BASE_MAGIC_ATTACK", 98, false},
    {u"BASE_MAGIC_DEFEND", 99, false},
    {u"MAGIC_USE_SPEED", 100, false},
    {u"MAGIC_USE_SPEED_MODIFY", 101, false},
    {u"ground_low", 102, true},
    {u"ground_high", 103, true},
    {u"underwater_low", 104, true},
    {u"underwater_high", 105, true},
    {u"fly_low", 106, true},
    {u"fly_high", 107, true},
    {u"float_low", 108, true},
    {u"float_high", 109, true},
    {u"BASE_JUMP", 110, false},
    {u"ORG_EARSHOT", 111, false},
    {u"ITEM_MAKE_LIST", 112, false},
    {u"ADDITIONAL_MAKE_LIST", 113, false},
    {u"SELLING_GOODS", 114, false},
    {u"BUYING_GOODS", 115, false},
    {u"SKILL_LIST", 116, false},
    {u"MAGIC_LIST", 117, false},
    {u"WEIGHT_LIMIT", 118, false},
    {u"SATIETY", 119, false},
    {u"STATUS", 120, false},
    {u"TENDENCY", 121, false},
    {u"EVALUATION", 122, false},
    {u"FRIENDS", 123, false},
    {u"ORG_HP", 127, false},
    {u"ORG_MP", 128, false},
    {u"HP_RECOVER", 129, false},
    {u"MP_RECOVER", 130, false},
    {u"HIT", 131, false},
    {u"PHYSICAL_ATTACK", 132, false},
    {u"CRITICAL", 51, false},
    {u"ATTACK_SPEED", 56, false},
    {u"ATTACK_INTERVAL", 133, false},
    {u"PHYSICAL_AVOID", 134, false},
    {u"MAGIC_ATTACK", 135, false},
    {u"MAGIC_DEFEND", 136, false},
    {u"JUMP", 137, false},
    {u"EARSHOT", 138, false},
    {u"BASE_RAND_DAM", 139, false},
    {u"UNDYING", 140, false},
    {u"CAN_BE_ATTACKED", 141, false},
    {u"BASE_CAN_PENETRATE", 50, false},
    {u"BASE_ATTACK_RANGE", 54, false},
    {u"BASE_DAMAGE_RANGE", 55, false},
    {u"ACQUIRE_SP", 142, false},
    {u"TEMPER", 143, false},
    {u"SAFE_HEIGHT", 144, false},
    {u"ORG_JUMP", 145, false},
    {u"MAX_ITEM", 146, false},
    {u"CORPSE_MAKE_LIST", 147, false},
    {u"SLOT_CHEST", 148, false},
    {u"SLOT_RHAND", 149, false},
    {u"SLOT_LHAND", 150, false},
    {u"BASE_ATTACK_TYPE", 92, false},
    {u"SIGHT", 151, false},
    {u"AGRO_RANGE", 152, false},
    {u"ALIGN", 153, false},
    {u"collision_radius", 154, true},
    {u"collision_height", 155, true},
    {u"GUILD", 124, false},
    {u"GUILD_LEADER", 156, false},
    {u"PLEDGE", 125, false},
    {u"PLEDGE_LEADER", 157, false},
    {u"ALLIANCE", 126, false},
    {u"ALLIANCE_LEADER", 158, false},
    {u"RULER", 159, false},
    {u"RULING_DOMAIN", 160, false},
    {u"NPC_AI", 163, false},
    {u"CLAN", 164, false},
    {u"CLAN_HELP_RANGE", 165, false},
    {u"acquire_exp_rate", 172, true},
    {u"base_reuse_delay", 173, true},
    {u"corpse_time", 175, true},
    {u"ignore_clan_list", 166, true},
};

// Every field keyword, written as listed, in lower case and in a mix of cases, gives its code,
// which the word check prints (NPC_AI takes any word).
TEST(MobscanKeywords, EveryFieldKeywordHasItsCode) {
  std::u16string script = u"npc_begin warrior 1 [a]\n";
  std::string out = kTables;
  int line = 1;
  for (const Keyword& keyword : kKeywords) {
    std::u16string forms[3] = {keyword.word, keyword.word, keyword.word};
    for (char16_t& unit : forms[1]) unit = static_cast<char16_t>(std::tolower(unit));
    for (size_t i = 0; i < forms[2].size(); ++i)
      forms[2][i] =
          static_cast<char16_t>(i % 2 == 0 ? std::toupper(forms[2][i]) : std::tolower(forms[2][i]));
    for (const std::u16string& form : forms) {
      if (keyword.lowerCaseOnly && form != keyword.word) continue;
      script += form + u" = zz\n";
      ++line;
      if (keyword.code != 163)
        out += "[" + std::to_string(line) + "] [PARSER_NPC] Undefined id[" +
               std::to_string(keyword.code) + ",zz]\n";
    }
  }
  script += u"npc_end\n";
  e2e::RunAndCheck({Script(script)}, {out + kFinished, "", 0, {Pch(u"[a]\t=\t1000001\r\n")}});
}

// The script in the Script folder beside the working directory is the one read; main only
// tests that the working directory holds one.
TEST(MobscanScriptFolder, CopyInTheScriptFolderIsRead) {
  e2e::RunAndCheck({Script(u"npc_begin warrior 1 [here] npc_end"),
                    {"../Script/npcdata.txt", Utf16(u"npc_begin warrior 2 [there] npc_end")}},
                   {kTables + kFinished, "", 0, {Pch(u"[there]\t=\t1000002\r\n"), Pch2(u"")}});
}

TEST(MobscanScriptFolder, FolderInTheScriptFolderIsPassedOver) {
  e2e::RunAndCheck(
      {Script(u"npc_begin warrior 1 [here] npc_end"), {"../Script/npcdata.txt/keep", ""}},
      {kTables + kFinished, "", 0, {Pch(u"[here]\t=\t1000001\r\n"), Pch2(u"")}});
}

TEST(MobscanScriptFolder, CopyOnlyInTheScriptFolderIsNotReached) {
  e2e::RunAndCheck({{"../Script/npcdata.txt", Utf16(u"npc_begin warrior 2 [there] npc_end")}},
                   {kTables + "[checkers/mobscan/main.cpp][{LINE}] Read from npc.txt file failed\n",
                    "",
                    1,
                    {Pch(u""), Pch2(u"")}});
}

TEST(MobscanStartup, MissingScript) {
  e2e::RunAndCheck({},
                   {kTables + "[checkers/mobscan/main.cpp][{LINE}] Read from npc.txt file failed\n",
                    "",
                    1,
                    {Pch(u""), Pch2(u"")}});
}

TEST(MobscanStartup, TableThatCannotBeCreated) {
  // A folder in a table's place: the table cannot be created, the other one is emptied.
  e2e::RunAndCheck({Script(u"npc_begin warrior 1 [a] npc_end"), {"npc_pch2.txt/keep", ""}},
                   {kTables + "[checkers/mobscan/main.cpp][{LINE}] Can't open npc_pch2.txt for "
                              "writing\n",
                    "",
                    1,
                    {Pch(u"")}});
  e2e::RunAndCheck({Script(u"npc_begin warrior 1 [a] npc_end"), {"npc_pch.txt/keep", ""}},
                   {kTables + "[checkers/mobscan/main.cpp][{LINE}] Can't open npc_pch.txt for "
                              "writing\n",
                    "",
                    1,
                    {Pch2(u"")}});
}

// Byte-level cases: only the byte-order mark FF FE is skipped, a last odd byte is ignored.
TEST(MobscanBytes, FirstUnitIsKeptUnlessItIsTheByteOrderMark) {
  e2e::RunAndCheck({{"npcdata.txt", e2e::Utf16Bare(u"npc_begin warrior 1 [a] npc_end")}},
                   {kTables + kFinished, "", 0, {Pch(u"[a]\t=\t1000001\r\n")}});
  e2e::RunAndCheck({{"npcdata.txt", e2e::Utf16Bare(u"\ufffenpc_begin warrior 1 [a] npc_end")}},
                   {kTables + "[1] [LEXER_ERROR] Invalid char = \ufffe\n" + kFinished,
                    "",
                    0,
                    {Pch(u"[a]\t=\t1000001\r\n")}});
}

TEST(MobscanBytes, OddLastByteIsIgnored) {
  e2e::RunAndCheck({{"npcdata.txt", Utf16(u"npc_begin warrior 1 [a] npc_end") + "#"}},
                   {kTables + kFinished, "", 0, {Pch(u"[a]\t=\t1000001\r\n")}});
}

TEST(MobscanBytes, OneByteScriptIsEmpty) {
  e2e::RunAndCheck({{"npcdata.txt", "\xFF"}}, {kTables + kFinished, "", 0, {Pch(u""), Pch2(u"")}});
}

TEST(MobscanBytes, ZeroUnitsInTheRingAreNotSkipped) {
  // The NUL read from the script prints like the unwritten slots before it.
  e2e::RunAndCheck({Script(u"npc_begin\0~"s)}, {kTables + "[1] [LEXER_ERROR] Invalid char = \n" +
                                                    Failed(u"npc_begin\0~"s, 1, 0) + kFinished,
                                                kSyntaxError,
                                                1,
                                                {Pch(u""), Pch2(u"")}});
}

// Big inputs, generated here and kept small enough to run fast.
std::u16string Decimal(int value) {
  std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

TEST(MobscanBig, MillionUnitName) {
  std::u16string name(1000000, u'n');
  e2e::RunAndCheck({Script(u"npc_begin warrior 1 [" + name + u"] npc_end")},
                   {kTables + kFinished, "", 0, {Pch(u"[" + name + u"]\t=\t1000001\r\n")}});
}

TEST(MobscanBig, ManyNpcsAndALongCategoryList) {
  std::u16string script;
  std::u16string pch;
  std::u16string pch2;
  for (int id = 1; id <= 100000; ++id) {
    std::u16string number = Decimal(id);
    script += u"npc_begin warrior " + number + u" [npc_" + number + u"] CATEGORY = {" + number +
              u"} npc_end\n";
    pch += u"[npc_" + number + u"]\t=\t" + Decimal(id + 1000000) + u"\r\n";
    pch2 += number + u"\t=\t" + number + u"\r\n";
  }
  script += u"npc_begin warrior 0 [list] CATEGORY = {";
  for (int i = 0; i < 100000; ++i) {
    script += i == 0 ? u"7" : u"; 7";
    pch2 += u"7\t=\t0\r\n";
  }
  script += u"} npc_end\n";
  pch += u"[list]\t=\t1000000\r\n";
  e2e::RunAndCheck({Script(script)}, {kTables + kFinished, "", 0, {Pch(pch), Pch2(pch2)}});
}

// Random bytes end in an accepted script or a reported syntax error, never in a crash or a
// hang, and the report always ends with the closing line.
TEST(MobscanBig, RandomBytes) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 8; ++round) {
    std::string bytes(1 << 16, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    if (round % 2 == 1) {
      // Mostly script text, so that more of the parser is reached.
      static const char kText[] =
          "npc_begin warrior 1 [a] npc_end = ; { } ~ [ ] @x $5 -1.5 // \n\r\t";
      for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        bytes[i] = kText[static_cast<unsigned char>(bytes[i]) % (sizeof kText - 1)];
        if (random() % 16 != 0) bytes[i + 1] = 0;
      }
    }
    e2e::Result result = e2e::Run({{"npcdata.txt", bytes}});
    SCOPED_TRACE(round);
    ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
    EXPECT_EQ(result.err, result.exitCode == 0 ? "" : kSyntaxError);
    ASSERT_GE(result.out.size(), kFinished.size());
    EXPECT_EQ(result.out.substr(result.out.size() - kFinished.size()), kFinished);
    EXPECT_EQ(result.out.find("failed.  (last npc id=") != std::string::npos, result.exitCode == 1);
  }
}

}  // namespace
