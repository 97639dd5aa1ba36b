/*
 * Builds, once on the first call of ClassWords, the keywords that come from the character class
 * table. Each class gets a begin and an end word, and the value of each word is the class's
 * position in that table.
 */
#include "skillacquire_words.h"

#include "frame/character_classes.h"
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
    // Only classes marked hasInclude get an include_<name> word; for the others that word is not a
    // keyword.
    if (classes[id].hasInclude)
      words.Add(u"include_" + name, Token::skillacquire_include, static_cast<int>(id));
  }
  return words;
}

}  // namespace

const CKeywordTable& ClassWords() {
  static const CKeywordTable words = MakeWords();
  return words;
}
