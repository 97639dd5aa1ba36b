#include "lexer_npc.h"

#include <algorithm>

#include "checkers/frame/log_printer.h"
#include "checkers/frame/token_values.h"
#include "foundation/name_table.h"

/*!include:re2c "checkers/frame/scanner.re" */
/*!re2c
  // Every unit the scanner reads goes through Peek, so that the lexer knows how far it read.
  re2c:api = custom;
  re2c:define:YYPEEK = "Peek()";
  re2c:define:YYSKIP = "++scan.cursor;";
  re2c:define:YYBACKUP = "scan.marker = scan.cursor;";
  re2c:define:YYRESTORE = "BackUp();";
  re2c:define:YYLESSTHAN = "scan.limit - scan.cursor < @@{len}";
  re2c:define:YYFILL = "FillAndTrack() == 0";
*/

namespace {

int g_skipBom = 1;
// Every lexer message is tagged with the line it was met on.
CLogPrinter g_logPrinter(CLogPrinter::Style::kLineTagged);

using Grammar = mobscan::CNpcGrammar;

// The value of a decimal's text, as wcstod reads it: an optional "-" (two of them read as 0),
// digits, ".", digits. Up to 15 digits with at most 22 after the point are read exactly as an
// integer, and one division by an exact power of ten then rounds as wcstod does; longer texts
// are left to TextToDouble.
double DecimalValue(const char16_t* text, size_t length) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  size_t i = 0;
  bool negative = text[0] == u'-';
  if (negative) {
    if (length > 1 && text[1] == u'-') return 0.0;
    i = 1;
  }
  uint64_t digits = 0;
  int count = 0;
  int afterPoint = -1;
  for (; i < length; ++i) {
    if (text[i] == u'.') {
      afterPoint = 0;
      continue;
    }
    digits = digits * 10 + (text[i] - u'0');
    ++count;
    if (afterPoint >= 0) ++afterPoint;
  }
  if (count > 15 || afterPoint > 22) return TextToDouble(text, length);
  double value = static_cast<double>(digits) / kPowersOfTen[afterPoint < 0 ? 0 : afterPoint];
  return negative ? -value : value;
}

}  // namespace

CLexerForNPC::CLexerForNPC() : CLegacyLexerFrame(g_skipBom), lastPeek_(scan.token) {
  g_logPrinter.SetLineCounter(&lineNumber);
}

bool CLexerForNPC::create() {
  if (!source.LoadScript(u"npcdata.txt")) return false;
  recentInput_.Clear();
  return true;
}

int CLexerForNPC::FillAndTrack() {
  NoteLastPeek();
  // The units from the token on stay in the buffer, though it may move.
  size_t kept = static_cast<size_t>(scan.limit - scan.token);
  int result = Fill();
  unitsPulled_ += static_cast<size_t>(scan.limit - scan.token) - kept;
  lastPeek_ = scan.token;
  return result;
}

void CLexerForNPC::NoteLastPeek() {
  uint64_t read = unitsPulled_ - static_cast<uint64_t>(scan.limit - lastPeek_) + 1;
  unitsRead_ = std::max(unitsRead_, read);
}

const CRecentInputRing& CLexerForNPC::RecentInput() {
  NoteLastPeek();
  // A read of the end of the script asked for a unit that was not there.
  uint64_t read = std::min(unitsRead_, unitsPulled_);
  uint64_t first = read - std::min<uint64_t>(read, CRecentInputRing::kSlots);
  recentInput_.Clear();
  recentInput_.recentCharCount = first;
  for (char16_t unit : source.CopiedUnits(unitsPulled_ - first, read - first))
    recentInput_.Record(unit);
  return recentInput_;
}

Grammar::symbol_type CLexerForNPC::Lex() {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      // A comment runs to the end of its line, or to the end of the script.
      "//" [^\n]*                    { continue; }

      "npc_begin"                    { return Grammar::make_NPC_BEGIN(); }
      "npc_end"                      { return Grammar::make_NPC_END(); }

      // The field keywords, with the codes of their fields. Those in single quotes match in
      // any mix of letter case, those in double quotes in lower case only.
      'NAME_ID'                      { return Field(2); }
      'LEVEL'                        { return Field(71); }
      'RACE'                         { return Field(72); }
      'CLASS'                        { return Field(73); }
      'SEX'                          { return Field(74); }
      'TEND'                         { return Field(75); }
      'INT'                          { return Field(76); }
      'STR'                          { return Field(77); }
      'CON'                          { return Field(78); }
      'MEN'                          { return Field(79); }
      'DEX'                          { return Field(80); }
      'WIT'                          { return Field(81); }
      'EXP'                          { return Field(82); }
      'HP_INCREASE'                  { return Field(83); }
      'MP_INCREASE'                  { return Field(84); }
      'ORG_HP_REGEN'                 { return Field(161); }
      'ORG_MP_REGEN'                 { return Field(162); }
      'BASE_HP_REGEN'                { return Field(85); }
      'BASE_MP_REGEN'                { return Field(86); }
      'WEAPON'                       { return Field(87); }
      'ARMOR'                        { return Field(88); }
      'PHYSICAL_HIT_MODIFY'          { return Field(89); }
      'BASE_PHYSICAL_ATTACK'         { return Field(90); }
      'BASE_CRITICAL'                { return Field(91); }
      'BASE_ATTACK_SPEED'            { return Field(93); }
      'BASE_DEFEND'                  { return Field(94); }
      'BASE_HIT'                     { return Field(95); }
      'BASE_AVOID'                   { return Field(96); }
      'PHYSICAL_AVOID_MODIFY'        { return Field(97); }
      'BASE_MAGIC_ATTACK'            { return Field(98); }
      'BASE_MAGIC_DEFEND'            { return Field(99); }
      'MAGIC_USE_SPEED'              { return Field(100); }
      'MAGIC_USE_SPEED_MODIFY'       { return Field(101); }
      "ground_low"                   { return Field(102); }
      "ground_high"                  { return Field(103); }
      "underwater_low"               { return Field(104); }
      "underwater_high"              { return Field(105); }
      "fly_low"                      { return Field(106); }
      "fly_high"                     { return Field(107); }
      "float_low"                    { return Field(108); }
      "float_high"                   { return Field(109); }
      'BASE_JUMP'                    { return Field(110); }
      'ORG_EARSHOT'                  { return Field(111); }
      'ITEM_MAKE_LIST'               { return Field(112); }
      'ADDITIONAL_MAKE_LIST'         { return Field(113); }
      'SELLING_GOODS'                { return Field(114); }
      'BUYING_GOODS'                 { return Field(115); }
      'SKILL_LIST'                   { return Field(116); }
      'MAGIC_LIST'                   { return Field(117); }
      'WEIGHT_LIMIT'                 { return Field(118); }
      'SATIETY'                      { return Field(119); }
      'STATUS'                       { return Field(120); }
      'TENDENCY'                     { return Field(121); }
      'EVALUATION'                   { return Field(122); }
      'FRIENDS'                      { return Field(123); }
      'ORG_HP'                       { return Field(127); }
      'ORG_MP'                       { return Field(128); }
      'HP_RECOVER'                   { return Field(129); }
      'MP_RECOVER'                   { return Field(130); }
      'HIT'                          { return Field(131); }
      'PHYSICAL_ATTACK'              { return Field(132); }
      'CRITICAL'                     { return Field(51); }
      'ATTACK_SPEED'                 { return Field(56); }
      'ATTACK_INTERVAL'              { return Field(133); }
      'PHYSICAL_AVOID'               { return Field(134); }
      'MAGIC_ATTACK'                 { return Field(135); }
      'MAGIC_DEFEND'                 { return Field(136); }
      'JUMP'                         { return Field(137); }
      'EARSHOT'                      { return Field(138); }
      'BASE_RAND_DAM'                { return Field(139); }
      'UNDYING'                      { return Field(140); }
      'CAN_BE_ATTACKED'              { return Field(141); }
      'BASE_CAN_PENETRATE'           { return Field(50); }
      'BASE_ATTACK_RANGE'            { return Field(54); }
      'BASE_DAMAGE_RANGE'            { return Field(55); }
      'ACQUIRE_SP'                   { return Field(142); }
      'TEMPER'                       { return Field(143); }
      'SAFE_HEIGHT'                  { return Field(144); }
      'ORG_JUMP'                     { return Field(145); }
      'MAX_ITEM'                     { return Field(146); }
      'CORPSE_MAKE_LIST'             { return Field(147); }
      'SLOT_CHEST'                   { return Field(148); }
      'SLOT_RHAND'                   { return Field(149); }
      'SLOT_LHAND'                   { return Field(150); }
      'BASE_ATTACK_TYPE'             { return Field(92); }
      'SIGHT'                        { return Field(151); }
      'AGRO_RANGE'                   { return Field(152); }
      'ALIGN'                        { return Field(153); }
      "collision_radius"             { return Field(154); }
      "collision_height"             { return Field(155); }
      'GUILD'                        { return Field(124); }
      'GUILD_LEADER'                 { return Field(156); }
      'PLEDGE'                       { return Field(125); }
      'PLEDGE_LEADER'                { return Field(157); }
      'ALLIANCE'                     { return Field(126); }
      'ALLIANCE_LEADER'              { return Field(158); }
      'RULER'                        { return Field(159); }
      'RULING_DOMAIN'                { return Field(160); }
      'NPC_AI'                       { return Field(163); }
      'CLAN'                         { return Field(164); }
      'CLAN_HELP_RANGE'              { return Field(165); }
      "acquire_exp_rate"             { return Field(172); }
      "base_reuse_delay"             { return Field(173); }
      "corpse_time"                  { return Field(175); }
      "ignore_clan_list"             { return Field(166); }

      'CATEGORY'                     { return Grammar::make_NPC_CATEGORY_ID(); }

      "-"? ("0" | [1-9][0-9]*) {
        return Grammar::make_NPC_INT(TextToWrappedInt(TokenBegin(), TokenLength()));
      }
      "$" ("0" | [1-9][0-9]*) {
        return Grammar::make_NPC_INT(TextToWrappedInt(TokenBegin() + 1, TokenLength() - 1));
      }
      // A text that begins with two "-" reads as 0.
      ("-" | "--")? ("0" | [1-9][0-9]*) "." [0-9]* {
        return Grammar::make_NPC_DOUBLE(DecimalValue(TokenBegin(), TokenLength()));
      }
      [;={}~]                        { return Grammar::symbol_type(TokenUnit(0)); }
      "[" [^[\]]* "]" {
        CountNewlines();
        return Grammar::make_NPC_STRING(ScriptText(1, 1));
      }
      "@" [A-Za-z_] [A-Za-z0-9_]* {
        WideString name = TokenText(1);
        int number = g_precompiledHeader.Find(name);
        if (number == -1)
          g_logPrinter.PrintLog(0, u"line[%d] : Undefined precompiled name[%s]", lineNumber + 1,
                                name.c_str());
        return Grammar::make_NPC_INT(number);
      }
      [A-Za-z_] [A-Za-z0-9_]*        { return Grammar::make_NPC_WORD(ScriptText()); }
      [\t\r ]+                       { continue; }
      "\n"                           { ++lineNumber; continue; }
      [^] {
        g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char = %s", TokenText().c_str());
        continue;
      }
      $                              { return Grammar::make_YYEOF(); }
    */
  }
}
