#pragma once
// The keywords of pc_parameter.txt. Most come in families, each word carrying a number in its
// token: the base templates, lvl_1 to lvl_71, attribute_1 to attribute_100, the per-class hit
// point and mana table words, the attack types; beside them the section words of the fixed
// tables and the keys of the fixed tables.
#include "checkers/frame/keyword_table.h"

const CKeywordTable& PCParamWords();
