#pragma once
// The macros of ai_macro.txt: each macro's name, parameter names and body, and the table the
// script pass looks calls up in.
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/wide_string.h"

class CMacro {
 public:
  CMacro(WideString name, std::vector<WideString> paramNames, WideString body);

  int GetParamCount() const { return static_cast<int>(paramNames.size()); }

  // Appends the body to result with each parameter name replaced by the argument of that
  // parameter (one argument per parameter, in parameter order). A name is left as it stands
  // when a letter touches it on either side; the arguments are not scanned again.
  void Expand(std::span<const std::u16string_view> arguments, WideString& result) const;

  const WideString name;
  const WideString body;
  const std::vector<WideString> paramNames;  // in definition order; a name may repeat

 private:
  // One stretch of the expansion: body units copied as they stand, or a parameter's argument.
  struct Piece {
    static constexpr size_t kLiteral = static_cast<size_t>(-1);
    size_t param;   // index into the arguments, or kLiteral
    size_t start;   // literal: the stretch of the body
    size_t length;
  };

  // Where the parameters go depends only on the body and the names, never on the arguments,
  // so it is worked out once, when the macro is defined.
  void Plan();

  std::vector<Piece> pieces_;
};

// Macro names in plain code-unit order, case-sensitive.
struct MacroNameLess {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const { return a < b; }
};

class CMacroTable {
 public:
  // Stores the macro under its name; a macro of the same name defined before is replaced.
  void AddMacro(std::unique_ptr<CMacro> macro);
  // The macro of exactly that name (case included), or null.
  const CMacro* FindMacro(std::u16string_view name) const;

  size_t Size() const { return macros_.size(); }

 private:
  std::map<WideString, std::unique_ptr<CMacro>, MacroNameLess> macros_;
};

// Filled by the definitions pass, read by the script pass.
extern CMacroTable g_macroTable;
