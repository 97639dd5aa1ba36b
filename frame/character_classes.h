#pragma once
// The player-character classes, numbered 0 to 57 as the game server numbers them. The class
// blocks of skillacquire.txt and the per-class hit point and mana tables of pc_parameter.txt
// take their words from this one table.
#include <cstddef>
#include <span>
#include <string_view>

struct CCharacterClass {
  std::u16string_view name;  // as the scripts spell it (assasin with one s)
  bool hasInclude;           // other classes may take over its skills with include_<name>
};

// Indexed by class id.
std::span<const CCharacterClass> CharacterClasses();

// The id of the class of that name, or -1.
int FindCharacterClass(std::u16string_view name);
