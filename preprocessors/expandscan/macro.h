#pragma once
// The macros of ai_macro.txt: each macro's name, parameter names and body, and the table the
// script pass looks calls up in.
#include <cstddef>
#include <map>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wide_string.h"

class CMacro {
 public:
  using allocator_type = std::pmr::polymorphic_allocator<>;
  using Text = std::pmr::u16string;

  // Copies the three into memory from the allocator's resource.
  CMacro(std::u16string_view macroName, std::span<const WideString> macroParamNames,
         std::u16string_view macroBody, allocator_type memory = {});

  int GetParamCount() const { return static_cast<int>(paramNames.size()); }

  // Appends the body to result with each parameter name replaced by the argument of that
  // parameter (one argument per parameter, in parameter order). A name is left as it stands
  // when a letter touches it on either side; the arguments are not scanned again.
  void Expand(std::span<const std::u16string_view> arguments, WideString& result) const;

  const Text name;
  const Text body;
  const std::pmr::vector<Text> paramNames;  // in definition order; a name may repeat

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
  std::vector<Piece> Plan(std::span<const WideString> names) const;

  const std::pmr::vector<Piece> pieces_;
};

// Memory the macro table takes from the system: large blocks, advised for huge pages. A
// definitions file of many thousand macros makes many thousand small texts and lists; taken
// from the ordinary heap, the first touch of each 4 KiB page of them costs a page fault, and
// on some systems those faults cost more than reading and parsing the file.
class CLargeBlockResource : public std::pmr::memory_resource {
 private:
  void* do_allocate(size_t bytes, size_t alignment) override;
  void do_deallocate(void* block, size_t bytes, size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
};

// Macro names in plain code-unit order, case-sensitive: the order of the macro table.
struct MacroNameLess {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const { return a < b; }
};

class CMacroTable {
 public:
  CMacroTable() { Clear(); }
  CMacroTable(const CMacroTable&) = delete;
  CMacroTable& operator=(const CMacroTable&) = delete;

  // Stores a macro of that name, parameter names and body; a macro of the same name defined
  // before is replaced.
  void AddMacro(std::u16string_view name, std::span<const WideString> paramNames,
                std::u16string_view body);
  // The macro of exactly that name (case included), or null.
  const CMacro* FindMacro(std::u16string_view name) const;

  size_t Size() const { return macros_->size(); }

  // Forgets every macro and gives their memory back.
  void Clear();

 private:
  // The macros live in the table's memory until it is cleared: a replaced macro is only no
  // longer found. The names a macro is found by are views of the macros' own names.
  using MacroMap = std::pmr::map<std::u16string_view, const CMacro*, MacroNameLess>;

  CLargeBlockResource blocks_;
  std::optional<std::pmr::monotonic_buffer_resource> memory_;  // the macros
  // The map has memory of its own, so that its entries lie close together rather than between
  // the macros: a look-up then touches fewer distant places, and a script makes one per call.
  std::optional<std::pmr::monotonic_buffer_resource> mapMemory_;
  std::optional<MacroMap> macros_;
};

// Filled by the definitions pass, read by the script pass.
extern CMacroTable g_macroTable;
