#pragma once
// The numbers the skill script's words stand for, where the skill checker keeps them.

// Attribute words (attribute and p_attack_attribute ...): there is no 8, and attr_none is 29.
enum SkillAttribute : int {
  kAttrSword = 1,
  kAttrBlunt = 2,
  kAttrDagger = 3,
  kAttrPole = 4,
  kAttrFist = 5,
  kAttrBow = 6,
  kAttrEtc = 7,
  kAttrEarth = 9,
  kAttrWater = 10,
  kAttrWind = 11,
  kAttrFire = 12,
  kAttrPoison = 13,
  kAttrHoly = 14,
  kAttrHold = 15,
  kAttrBleed = 16,
  kAttrSleep = 17,
  kAttrShock = 18,
  kAttrDerangement = 19,
  kAttrUnholy = 20,
  kAttrBugWeakness = 21,
  kAttrAnimalWeakness = 22,
  kAttrPlantWeakness = 23,
  kAttrBeastWeakness = 24,
  kAttrDragonWeakness = 25,
  kAttrParalyze = 26,
  kAttrDual = 27,
  kAttrDualfist = 28,
  kAttrNone = 29,
};

// Target type words (target_type).
enum SkillTargetType : int {
  kTargetSelf = 0,
  kTargetTarget = 1,
  kTargetOthers = 2,
  kTargetMyParty = 3,
  kTargetEnemy = 4,
  kTargetEnemyOnly = 5,
  kTargetRealEnemyOnly = 6,
  kTargetItem = 7,
  kTargetSummon = 8,
  kTargetHolything = 9,
  kTargetMyPledge = 10,
  kTargetDoorTreasure = 11,
  kTargetPcBody = 12,
  kTargetNpcBody = 13,
};

// Race words (the target_race condition).
enum SkillRace : int {
  kRaceNone = -1,
  kRaceHuman = 0,
  kRaceElf = 1,
  kRaceDarkelf = 2,
  kRaceOrc = 3,
  kRaceDwarf = 4,
  kRaceHumanoid = 5,
  kRaceAnimal = 6,
  kRaceMonster = 7,
  kRaceCreature = 8,
  kRaceUndead = 9,
  kRaceElemental = 10,
  kRaceDevil = 11,
  kRaceDragon = 12,
  kRaceAngel = 13,
  kRaceConstruct = 14,
};
