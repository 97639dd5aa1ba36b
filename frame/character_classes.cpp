/*
 * Holds the class table as one constant array whose positions are the class ids. CharacterClasses
 * hands the array out whole as a span, and FindCharacterClass looks an id up by name with a linear
 * scan. The table is the only state and is fixed at compile time, so the two functions may be
 * called in any order.
 */
#include "character_classes.h"

namespace {

// Named flags, so that each table row reads as includable or not rather than as a bare true or
// false.
constexpr bool kIncludable = true;
constexpr bool kNotIncludable = false;

// By id; the position in this table is the class id.
constexpr CCharacterClass g_characterClasses[] = {
    {u"fighter", kIncludable},              // 0
    {u"warrior", kIncludable},              // 1
    {u"gladiator", kNotIncludable},         // 2
    {u"warlord", kNotIncludable},           // 3
    {u"knight", kIncludable},               // 4
    {u"paladin", kNotIncludable},           // 5
    {u"dark_avenger", kNotIncludable},      // 6
    {u"rogue", kIncludable},                // 7
    {u"treasure_hunter", kNotIncludable},   // 8
    {u"hawkeye", kNotIncludable},           // 9
    {u"mage", kIncludable},                 // 10
    {u"wizard", kIncludable},               // 11
    {u"sorcerer", kNotIncludable},          // 12
    {u"necromancer", kNotIncludable},       // 13
    {u"warlock", kNotIncludable},           // 14
    {u"cleric", kIncludable},               // 15
    {u"bishop", kNotIncludable},            // 16
    {u"prophet", kNotIncludable},           // 17
    {u"elven_fighter", kIncludable},        // 18
    {u"elven_knight", kIncludable},         // 19
    {u"temple_knight", kNotIncludable},     // 20
    {u"swordsinger", kNotIncludable},       // 21
    {u"elven_scout", kIncludable},          // 22
    {u"plain_walker", kNotIncludable},      // 23
    {u"silver_ranger", kNotIncludable},     // 24
    {u"elven_mage", kIncludable},           // 25
    {u"elven_wizard", kIncludable},         // 26
    {u"spellsinger", kNotIncludable},       // 27
    {u"elemental_summoner", kNotIncludable},  // 28
    {u"oracle", kIncludable},               // 29
    {u"elder", kNotIncludable},             // 30
    {u"dark_fighter", kIncludable},         // 31
    {u"palus_knight", kIncludable},         // 32
    {u"shillien_knight", kNotIncludable},   // 33
    {u"bladedancer", kNotIncludable},       // 34
    {u"assasin", kIncludable},              // 35
    {u"abyss_walker", kNotIncludable},      // 36
    {u"phantom_ranger", kNotIncludable},    // 37
    {u"dark_mage", kIncludable},            // 38
    {u"dark_wizard", kIncludable},          // 39
    {u"spellhowler", kNotIncludable},       // 40
    {u"phantom_summoner", kNotIncludable},  // 41
    {u"shillien_oracle", kIncludable},      // 42
    {u"shillien_elder", kNotIncludable},    // 43
    {u"orc_fighter", kIncludable},          // 44
    {u"orc_raider", kIncludable},           // 45
    {u"destroyer", kNotIncludable},         // 46
    {u"orc_monk", kIncludable},             // 47
    {u"tyrant", kNotIncludable},            // 48
    {u"orc_mage", kIncludable},             // 49
    {u"orc_shaman", kIncludable},           // 50
    {u"overlord", kNotIncludable},          // 51
    {u"warcryer", kNotIncludable},          // 52
    {u"dwarven_fighter", kIncludable},      // 53
    {u"scavenger", kIncludable},            // 54
    {u"bounty_hunter", kNotIncludable},     // 55
    {u"artisan", kIncludable},              // 56
    {u"warsmith", kNotIncludable},          // 57
};

}  // namespace

// The span covers the static array, so it stays valid for the whole program and its indices are
// the ids, 0 to 57.
std::span<const CCharacterClass> CharacterClasses() { return g_characterClasses; }

// Compares whole names unit by unit, so case and spelling must match the table exactly: u"assasin"
// gives 35, while u"assassin" or u"Fighter" gives -1.
int FindCharacterClass(std::u16string_view name) {
  // The scan starts at id 0 and returns the first match; the names all differ, so that match is
  // the only one.
  for (size_t id = 0; id < std::size(g_characterClasses); ++id)
    if (g_characterClasses[id].name == name) return static_cast<int>(id);
  // Reached when no entry matches, including for an empty name, since no entry is empty.
  return -1;
}
