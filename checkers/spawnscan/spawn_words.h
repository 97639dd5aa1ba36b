#pragma once
// The words of npcpos.txt that carry a value of their own.

// The unit of a respawn delay (respawn = 30 sec), as the value of the time-unit token.
enum RespawnUnit : int {
  kUnitSec = 0,
  kUnitMin = 1,
  kUnitHour = 2,
  kUnitDay = 3,
};
