#pragma once
// The keywords of skillacquire.txt that come from the character class table: each class's begin,
// end and include words. (The setting names and true/false are the lexer's own rules.)
#include "frame/keyword_table.h"

const CKeywordTable& ClassWords();
