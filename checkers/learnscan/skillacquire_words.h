#pragma once
// The keywords of skillacquire.txt: the begin, end and include words of the character classes,
// the setting names and true/false.
#include "checkers/frame/keyword_table.h"

const CKeywordTable& SkillAcquireWords();
