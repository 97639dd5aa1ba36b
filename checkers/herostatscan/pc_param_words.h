#pragma once
// The keywords of pc_parameter.txt. Most come in families, each word carrying a number in its
// token: the base templates, lvl_1 to lvl_71, attribute_1 to attribute_100, the per-class hit
// point and mana table words, the attack types; beside them the section words of the fixed
// tables and the keys of the fixed tables.
//
// The three families that make most of a script's words, the base templates and the numbered
// lvl_ and attribute_ words, are the lexer's own rules; the table holds the others.
#include "frame/keyword_table.h"

constexpr int kHighestLevel = 71;
constexpr int kHighestAttribute = 100;

const CKeywordTable& PCParamWords();
