/*
 * Holds the item script's word table and its field-name table, and answers two lookups: the value
 * a word has in a given field, and the name printed for a field code. The table rows are already
 * lower case, and the looked-up word has its ASCII letters lowered before the search. The word
 * index is built once, on the first FindWordValue call, by grouping consecutive rows with the same
 * field code into one hash map each. Field names come from an array indexed by code; a short list
 * is searched for other codes, and a fixed fallback name covers the rest.
 */
#include "object_words.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "item_fields.h"

namespace {

// One row of the word table: the field the word belongs to, the word in lower case, and the value
// it stands for.
struct CItemWord {
  int fieldCode;
  // A NUL-terminated literal; its length is found when the row is turned into a string view.
  const char16_t* word;
  int value;
};

// The words of the fields that take words, in lower case, searched from the first row.
constexpr CItemWord g_itemWordTable[] = {
    {kFieldArmorType, u"none", 0},
    {kFieldArmorType, u"light", 1},
    {kFieldArmorType, u"heavy", 2},
    {kFieldArmorType, u"magic", 3},

    {kFieldSlotBitType, u"none", 0},
    {kFieldSlotBitType, u"underwear", 1},
    {kFieldSlotBitType, u"rear", 2},
    {kFieldSlotBitType, u"lear", 4},
    {kFieldSlotBitType, u"neck", 8},
    {kFieldSlotBitType, u"rfinger", 16},
    {kFieldSlotBitType, u"lfinger", 32},
    {kFieldSlotBitType, u"head", 64},
    {kFieldSlotBitType, u"rhand", 128},
    {kFieldSlotBitType, u"lhand", 256},
    {kFieldSlotBitType, u"rlhand", 16384},
    {kFieldSlotBitType, u"gloves", 512},
    {kFieldSlotBitType, u"chest", 1024},
    {kFieldSlotBitType, u"legs", 2048},
    {kFieldSlotBitType, u"feet", 4096},
    {kFieldSlotBitType, u"back", 8192},
    {kFieldSlotBitType, u"lrhand", 16384},
    {kFieldSlotBitType, u"onepiece", 32768},

    {kFieldConsumeType, u"consume_type_normal", 0},
    {kFieldConsumeType, u"consume_type_charge", 1},
    {kFieldConsumeType, u"consume_type_stackable", 2},
    {kFieldConsumeType, u"consume_type_asset", 3},

    {kFieldMaterialType, u"oriharukon", 1},
    {kFieldMaterialType, u"mithril", 2},
    {kFieldMaterialType, u"gold", 3},
    {kFieldMaterialType, u"silver", 4},
    {kFieldMaterialType, u"brass", 5},
    {kFieldMaterialType, u"bronze", 6},
    {kFieldMaterialType, u"diamond", 7},
    {kFieldMaterialType, u"steel", 8},
    {kFieldMaterialType, u"damascus_steel", 9},
    {kFieldMaterialType, u"bone_of_dragon", 10},
    {kFieldMaterialType, u"air", 11},
    {kFieldMaterialType, u"water", 12},
    {kFieldMaterialType, u"wood", 13},
    {kFieldMaterialType, u"bone", 14},
    {kFieldMaterialType, u"branch_of_orbis_arbor", 15},
    {kFieldMaterialType, u"branch_of_worldtree", 16},
    {kFieldMaterialType, u"cloth", 17},
    {kFieldMaterialType, u"paper", 18},
    {kFieldMaterialType, u"leather", 19},
    {kFieldMaterialType, u"skull", 20},
    {kFieldMaterialType, u"feather", 21},
    {kFieldMaterialType, u"sand", 22},
    {kFieldMaterialType, u"crystal", 23},
    {kFieldMaterialType, u"fur", 24},
    {kFieldMaterialType, u"parchment", 25},
    {kFieldMaterialType, u"eyeball", 26},
    {kFieldMaterialType, u"insect", 27},
    {kFieldMaterialType, u"corpse", 28},
    {kFieldMaterialType, u"crow", 29},
    {kFieldMaterialType, u"hatching_egg", 30},
    {kFieldMaterialType, u"skull_of_wyvern", 31},
    {kFieldMaterialType, u"drug", 32},
    {kFieldMaterialType, u"cotton", 33},
    {kFieldMaterialType, u"silk", 34},
    {kFieldMaterialType, u"wool", 35},
    {kFieldMaterialType, u"flax", 36},
    {kFieldMaterialType, u"cobweb", 37},
    {kFieldMaterialType, u"dyestuff", 38},
    {kFieldMaterialType, u"leather_of_puma", 39},
    {kFieldMaterialType, u"leather_of_lion", 40},
    {kFieldMaterialType, u"leather_of_manticore", 41},
    {kFieldMaterialType, u"leather_of_drake", 42},
    {kFieldMaterialType, u"leather_of_salamander", 43},
    {kFieldMaterialType, u"leather_of_unicorn", 44},
    {kFieldMaterialType, u"leather_of_dragon", 45},
    {kFieldMaterialType, u"scale_of_dragon", 46},
    {kFieldMaterialType, u"adamantaite", 47},
    {kFieldMaterialType, u"blood_steel", 48},
    {kFieldMaterialType, u"chrysolite", 49},
    {kFieldMaterialType, u"damascus", 50},
    {kFieldMaterialType, u"fine_steel", 51},
    {kFieldMaterialType, u"horn", 52},
    {kFieldMaterialType, u"liquid", 53},

    {kFieldCrystalType, u"none", 0},
    {kFieldCrystalType, u"a", 4},
    {kFieldCrystalType, u"b", 3},
    {kFieldCrystalType, u"c", 2},
    {kFieldCrystalType, u"d", 1},
    {kFieldCrystalType, u"s", 5},

    {kFieldWeaponType, u"none", 0},
    {kFieldWeaponType, u"sword", 1},
    {kFieldWeaponType, u"blunt", 2},
    {kFieldWeaponType, u"dagger", 3},
    {kFieldWeaponType, u"pole", 4},
    {kFieldWeaponType, u"fist", 5},
    {kFieldWeaponType, u"bow", 6},
    {kFieldWeaponType, u"etc", 7},
    {kFieldWeaponType, u"dual", 8},
    {kFieldWeaponType, u"dualfist", 9},

    {kFieldEtcitemType, u"none", 0},
    {kFieldEtcitemType, u"scroll", 1},
    {kFieldEtcitemType, u"arrow", 2},
    {kFieldEtcitemType, u"potion", 3},
    {kFieldEtcitemType, u"spellbook", 4},
    {kFieldEtcitemType, u"recipe", 5},
    {kFieldEtcitemType, u"material", 6},
    {kFieldEtcitemType, u"pet_collar", 7},
};

// The names of the object fields, by field code. The item lexer's codes index the table as they
// are, so from code 12 on a name is not the keyword's own.
const std::array<const char16_t*, 138> g_objectFieldNames = {
    u"OBJECT_FIELD_ITEM_ID",
    u"OBJECT_FIELD_NAME",
    u"OBJECT_FIELD_NAME_ID",
    u"OBJECT_FIELD_DESCRIPTION_ID",
    u"OBJECT_FIELD_ARMOR_TYPE",
    u"OBJECT_FIELD_ITEM_TYPE",
    u"OBJECT_FIELD_SLOT_BIT_TYPE",
    u"OBJECT_FIELD_BLESSED",
    u"OBJECT_FIELD_WEIGHT",
    u"OBJECT_FIELD_CONSUME_TYPE",
    u"OBJECT_FIELD_INITIAL_COUNT",
    u"OBJECT_FIELD_MAXIMUM_COUNT",
    u"OBJECT_FIELD_IS_STACKED",
    u"OBJECT_FIELD_SIZE",
    u"OBJECT_FIELD_STACK_COUNT",
    u"OBJECT_FIELD_PRICE",
    u"OBJECT_FIELD_DEFAULT_PRICE",
    u"OBJECT_FIELD_ITEM_SKILL",
    u"OBJECT_FIELD_MATERIAL_TYPE",
    u"OBJECT_FIELD_CRYSTAL_TYPE",
    u"OBJECT_FIELD_CRYSTAL_COUNT",
    u"OBJECT_FIELD_IS_CONSUMED",
    u"OBJECT_FIELD_CONSUME_TIME",
    u"OBJECT_FIELD_IS_TRADE",
    u"OBJECT_FIELD_IS_DROP",
    u"OBJECT_FIELD_IS_DESTRUCT",
    u"OBJECT_FIELD_GRAPHIC",
    u"OBJECT_FIELD_ICON",
    u"OBJECT_FIELD_PHYSICAL_DAMAGE",
    u"OBJECT_FIELD_RANDOM_DAMAGE",
    u"OBJECT_FIELD_WEAPON_TYPE",
    u"OBJECT_FIELD_CAN_PENETRATE",
    u"OBJECT_FIELD_CRITICAL",
    u"OBJECT_FIELD_ATTACK_RANGE",
    u"OBJECT_FIELD_BASE_ATTACK_RANGE",
    u"OBJECT_FIELD_DAMAGE_RANGE",
    u"OBJECT_FIELD_ATTACK_SPEED",
    u"OBJECT_FIELD_REUSE_DELAY",
    u"OBJECT_FIELD_MP_CONSUME",
    u"OBJECT_FIELD_MAGICAL_DAMAGE",
    u"OBJECT_FIELD_DURABILITY",
    u"OBJECT_FIELD_DAMAGED",
    u"OBJECT_FIELD_PHYSICAL_DEFENSE",
    u"OBJECT_FIELD_MAGICAL_DEFENSE",
    u"OBJECT_FIELD_ENCHANTED",
    u"OBJECT_FIELD_NPC_ID",
    u"OBJECT_FIELD_LEVEL",
    u"OBJECT_FIELD_RACE",
    u"OBJECT_FIELD_CLASS",
    u"OBJECT_FIELD_SEX",
    u"OBJECT_FIELD_TEND",
    u"OBJECT_FIELD_INT",
    u"OBJECT_FIELD_STR",
    u"OBJECT_FIELD_CON",
    u"OBJECT_FIELD_MEN",
    u"OBJECT_FIELD_DEX",
    u"OBJECT_FIELD_WIT",
    u"OBJECT_FIELD_EXP",
    u"OBJECT_FIELD_HP_INCREASE",
    u"OBJECT_FIELD_MP_INCREASE",
    u"OBJECT_FIELD_BASE_HP_RECOVER",
    u"OBJECT_FIELD_BASE_MP_RECOVER",
    u"OBJECT_FIELD_WEAPON",
    u"OBJECT_FIELD_ARMOR",
    u"OBJECT_FIELD_PHYSICAL_HIT_MODIFY",
    u"OBJECT_FIELD_BASE_PHYSICAL_ATTACK",
    u"OBJECT_FIELD_BASE_CRITICAL",
    u"OBJECT_FIELD_BASE_ATTACK_TYPE",
    u"OBJECT_FIELD_BASE_ATTACK_SPEED",
    u"OBJECT_FIELD_BASE_DEFEND",
    u"OBJECT_FIELD_BASE_HIT",
    u"OBJECT_FIELD_BASE_AVOID",
    u"OBJECT_FIELD_PHYSICAL_AVOID_MODIFY",
    u"OBJECT_FIELD_BASE_MAGIC_ATTACK",
    u"OBJECT_FIELD_BASE_MAGIC_DEFEND",
    u"OBJECT_FIELD_MAGIC_USE_SPEED",
    u"OBJECT_FIELD_MAGIC_USE_SPEED_MODIFY",
    u"OBJECT_FIELD_GROUND_LOW",
    u"OBJECT_FIELD_GROUND_HIGH",
    u"OBJECT_FIELD_UNDERWATER_LOW",
    u"OBJECT_FIELD_UNDERWATER_HIGH",
    u"OBJECT_FIELD_FLY_LOW",
    u"OBJECT_FIELD_FLY_HIGH",
    u"OBJECT_FIELD_FLOAT_LOW",
    u"OBJECT_FIELD_FLOAT_HIGH",
    u"OBJECT_FIELD_BASE_JUMP",
    u"OBJECT_FIELD_BASE_EARSHOT",
    u"OBJECT_FIELD_ITEM_DROP_LIST",
    u"OBJECT_FIELD_SELLING_GOODS",
    u"OBJECT_FIELD_BUYING_GOODS",
    u"OBJECT_FIELD_SKILL_LIST",
    u"OBJECT_FIELD_MAGIC_LIST",
    u"OBJECT_FIELD_WEIGHT_LIMIT",
    u"OBJECT_FIELD_SATIETY",
    u"OBJECT_FIELD_STATUS",
    u"OBJECT_FIELD_TENDENCY",
    u"OBJECT_FIELD_EVALUATION",
    u"OBJECT_FIELD_FRIENDS",
    u"OBJECT_FIELD_GUILD",
    u"OBJECT_FIELD_PLEDGE",
    u"OBJECT_FIELD_ALLIANCE",
    u"OBJECT_FIELD_ORG_HP",
    u"OBJECT_FIELD_ORG_MP",
    u"OBJECT_FIELD_HP_RECOVER",
    u"OBJECT_FIELD_MP_RECOVER",
    u"OBJECT_FIELD_HIT",
    u"OBJECT_FIELD_PHYSICAL_ATTACK",
    u"OBJECT_FIELD_ATTACK_INTERVAL",
    u"OBJECT_FIELD_PHYSICAL_AVOID",
    u"OBJECT_FIELD_MAGIC_ATTACK",
    u"OBJECT_FIELD_MAGIC_DEFEND",
    u"OBJECT_FIELD_JUMP",
    u"OBJECT_FIELD_EARSHOT",
    u"OBJECT_FIELD_RAND_DAM",
    u"OBJECT_FIELD_UNDYING",
    u"OBJECT_FIELD_CAN_BE_ATTACKED",
    u"OBJECT_FIELD_ACQUIRE_SP",
    u"OBJECT_FIELD_TEMPER",
    u"OBJECT_FIELD_SAFE_HEIGHT",
    u"OBJECT_FIELD_ORG_JUMP",
    u"OBJECT_FIELD_MAX_ITEM",
    u"OBJECT_FIELD_CORPSE_MAKE_LIST",
    u"OBJECT_FIELD_SLOT_CHEST",
    u"OBJECT_FIELD_SLOT_RHAND",
    u"OBJECT_FIELD_SLOT_LHAND",
    u"OBJECT_FIELD_SIGHT",
    u"OBJECT_FIELD_AGRO_RANGE",
    u"OBJECT_FIELD_ALIGN",
    u"OBJECT_FIELD_COLLISION_RADIUS",
    u"OBJECT_FIELD_COLLISION_HEIGHT",
    u"OBJECT_FIELD_GUILD_LEADER",
    u"OBJECT_FIELD_PLEDGE_LEADER",
    u"OBJECT_FIELD_ALLIANCE_LEADER",
    u"OBJECT_FIELD_RULER",
    u"OBJECT_FIELD_RULLING_DOMAIN",
    u"OBJECT_FIELD_ORG_HP_REGEN",
    u"OBJECT_FIELD_ORG_MP_REGEN",
    u"OBJECT_FIELD_AI",
};

// The fields whose codes lie past the end of g_objectFieldNames are named after their keyword.
struct CFieldName {
  int fieldCode;
  const char16_t* name;
};
// Consulted only for codes that fall outside the array's range of 0 to 137.
const CFieldName g_fieldNamesPastTable[] = {
    {kFieldHitModify, u"OBJECT_FIELD_HIT_MODIFY"},
    {kFieldAvoidModify, u"OBJECT_FIELD_AVOID_MODIFY"},
    {kFieldShieldDefenseRate, u"OBJECT_FIELD_SHIELD_DEFENSE_RATE"},
    {kFieldShieldDefense, u"OBJECT_FIELD_SHIELD_DEFENSE"},
    {kFieldEtcitemType, u"OBJECT_FIELD_ETCITEM_TYPE"},
    {kFieldDualFhitRate, u"OBJECT_FIELD_DUAL_FHIT_RATE"},
    {kFieldHtml, u"OBJECT_FIELD_HTML"},
};

// Lowers only A to Z and leaves every other unit as it is, non-ASCII letters included; 'H' becomes
// 'h'.
char16_t LowerAscii(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
}

// Evaluated at compile time to size the stack buffer in Find. The longest row,
// "consume_type_stackable", gives 22.
constexpr size_t LongestWord() {
  size_t longest = 0;
  for (const CItemWord& row : g_itemWordTable)
    longest = std::max(longest, std::u16string_view(row.word).size());
  return longest;
}

// The word table arranged for search: one map per field from the word (lower case) to its value.
// Where a field had a word twice, the first row's value would be the one kept.
class CWordIndex {
 public:
  // A new map is started whenever the field code differs from the previous row's. The table must
  // therefore keep each field's rows together: a field split into two runs would get two maps, and
  // Find, which returns at the first matching field, would never reach the second.
  CWordIndex() {
    for (const CItemWord& row : g_itemWordTable) {
      if (fields_.empty() || fields_.back().fieldCode != row.fieldCode)
        fields_.push_back({row.fieldCode, {}});
      // emplace leaves an existing key untouched, so a word repeated within one field keeps its
      // first row's value.
      fields_.back().values.emplace(row.word, row.value);
    }
  }

  // Rejects words longer than any row, which also keeps the lowered copy within the stack buffer.
  // It then scans the fields in order, lowers the word and looks it up in the first field whose
  // code matches. For example, kFieldCrystalType with "B" gives 3, while an unknown field or word
  // gives -1.
  int Find(int fieldCode, std::u16string_view word) const {
    if (word.size() > kLongestWord) return -1;
    for (const CField& field : fields_) {
      if (field.fieldCode != fieldCode) continue;
      char16_t lower[kLongestWord];
      // Only word.size() units are written, which is at most kLongestWord after the check above.
      for (size_t i = 0; i < word.size(); ++i) lower[i] = LowerAscii(word[i]);
      auto found = field.values.find(std::u16string_view(lower, word.size()));
      return found == field.values.end() ? -1 : found->second;
    }
    return -1;
  }

 private:
  static constexpr size_t kLongestWord = LongestWord();
  struct CField {
    int fieldCode;
    // The keys view the table's string literals, which last for the whole run.
    std::unordered_map<std::u16string_view, int> values;
  };

  // One entry per run of rows with the same field code, in table order.
  std::vector<CField> fields_;
};

}  // namespace

// The index is a function-local static, so it is built on the first call, and the language makes
// that construction happen only once, even across threads.
int FindWordValue(int fieldCode, std::u16string_view word) {
  static const CWordIndex index;
  return index.Find(fieldCode, word);
}

// Codes 0 to 137 index the array directly; for example, 17 gives "OBJECT_FIELD_ITEM_SKILL".
const char16_t* ObjectFieldName(int fieldCode) {
  if (fieldCode >= 0 && static_cast<size_t>(fieldCode) < g_objectFieldNames.size())
    return g_objectFieldNames[fieldCode];
  // A linear search through the short list; the first row whose code matches gives the name.
  for (const CFieldName& field : g_fieldNamesPastTable) {
    if (field.fieldCode == fieldCode) return field.name;
  }
  // Codes that are neither in the array's range nor in the list all share this one name.
  return u"OBJECT_FIELD_UNKNOWN";
}
