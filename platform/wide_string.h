#pragma once
// Scripts and tables are sequences of 16-bit units; every unit value is carried unchanged.
#include <string>

using WideString = std::u16string;
