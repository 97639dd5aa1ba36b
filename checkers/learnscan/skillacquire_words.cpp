#include "skillacquire_words.h"

#include "checkers/frame/character_classes.h"
#include "parser_skillacquire.hpp"

namespace {

using Token = learnscan::CSkillAcquireGrammar::token;

CKeywordTable MakeWords() {
  CKeywordTable words;
  std::span<const CCharacterClass> classes = CharacterClasses();
  for (size_t id = 0; id < classes.size(); ++id) {
    WideString name(classes[id].name);
    words.Add(name + u"_begin", Token::class_begin, static_cast<int>(id));
    words.Add(name + u"_end", Token::class_end, static_cast<int>(id));
    if (classes[id].hasInclude)
      words.Add(u"include_" + name, Token::skillacquire_include, static_cast<int>(id));
  }
  words.Add(u"skill_begin", Token::skill_begin);
  words.Add(u"skill_end", Token::skill_end);
  words.Add(u"skill_name", Token::skill_name);
  words.Add(u"get_lv", Token::get_lv);
  words.Add(u"item_needed", Token::item_needed);
  words.Add(u"item_num", Token::item_num);
  words.Add(u"lv_up_sp", Token::lv_up_sp);
  words.Add(u"need_quest", Token::need_quest);
  words.Add(u"auto_get", Token::auto_get);
  words.Add(u"true", Token::boolean, 1);
  words.Add(u"false", Token::boolean, 0);
  return words;
}

}  // namespace

const CKeywordTable& SkillAcquireWords() {
  static const CKeywordTable words = MakeWords();
  return words;
}
