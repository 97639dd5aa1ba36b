#pragma once
// The keywords of skillacquire.txt: the begin, end and include words of the character classes,
// the setting names and true/false.
#include "checkers/frame/word_table.h"

const CWordTable& SkillAcquireWords();
