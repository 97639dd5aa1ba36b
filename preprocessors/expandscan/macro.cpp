#include "macro.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "letters.h"

CMacroTable g_macroTable;

namespace {

// Finds the parameter names that start at a place of the body. A few names are compared one by
// one; many are put in a tree of their units, so that the names starting at one place are all
// found in one walk, however many parameters the macro has.
class CParamNames {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  explicit CParamNames(const std::vector<WideString>& names) : names_(names) {
    if (names.size() <= kComparedOneByOne) return;
    paramAt_.assign(1, kNone);
    for (size_t index = 0; index < names.size(); ++index) {
      size_t node = 0;
      for (char16_t unit : names[index]) {
        auto [edge, added] = edges_.try_emplace(EdgeKey(node, unit), paramAt_.size());
        if (added) paramAt_.push_back(kNone);
        node = edge->second;
      }
      // Of two parameters with one name the first in the list is the one substituted.
      if (node != 0 && paramAt_[node] == kNone) paramAt_[node] = index;
    }
  }

  // Of the names that start at body[pos], the one of the parameter that comes first in the list:
  // that parameter's index and the name's length. kNone when no name starts there.
  std::pair<size_t, size_t> FirstParamAt(std::u16string_view body, size_t pos) const {
    if (paramAt_.empty()) {
      for (size_t index = 0; index < names_.size(); ++index) {
        const WideString& name = names_[index];
        if (!name.empty() && body.substr(pos).starts_with(name)) return {index, name.size()};
      }
      return {kNone, 0};
    }
    std::pair<size_t, size_t> found{kNone, 0};
    size_t node = 0;
    for (size_t at = pos; at < body.size(); ++at) {
      auto edge = edges_.find(EdgeKey(node, body[at]));
      if (edge == edges_.end()) break;
      node = edge->second;
      size_t param = paramAt_[node];
      if (param < found.first) found = {param, at + 1 - pos};
    }
    return found;
  }

 private:
  static constexpr size_t kComparedOneByOne = 8;

  static uint64_t EdgeKey(size_t node, char16_t unit) { return (uint64_t{node} << 16) | unit; }

  const std::vector<WideString>& names_;
  std::vector<size_t> paramAt_;  // per node of the tree: the first parameter whose name ends there
  std::unordered_map<uint64_t, size_t> edges_;
};

}  // namespace

CMacro::CMacro(WideString macroName, std::vector<WideString> macroParamNames, WideString macroBody)
    : name(std::move(macroName)), body(std::move(macroBody)), paramNames(std::move(macroParamNames)) {
  Plan();
}

void CMacro::Plan() {
  CParamNames names(paramNames);
  std::u16string_view text(body);
  size_t literalStart = 0;
  // Whether the unit before the position is a letter: "-" (no letter) at the start and right
  // after a substituted argument, otherwise the body unit just before the position, since a
  // name left unchanged is copied like any other body text.
  bool afterArgument = true;
  size_t pos = 0;
  while (pos < text.size()) {
    auto [param, length] = names.FirstParamAt(text, pos);
    if (param == CParamNames::kNone) {
      ++pos;
      afterArgument = false;
      continue;
    }
    bool letterBefore = !afterArgument && IsLetterUnit(text[pos - 1]);
    size_t end = pos + length;
    bool letterAfter = end < text.size() && IsLetterUnit(text[end]);
    if (letterBefore || letterAfter) {
      // Part of a longer word: the name stays.
      pos = end;
      afterArgument = false;
      continue;
    }
    if (pos > literalStart) pieces_.push_back({Piece::kLiteral, literalStart, pos - literalStart});
    pieces_.push_back({param, 0, 0});
    pos = end;
    literalStart = end;
    afterArgument = true;
  }
  if (text.size() > literalStart)
    pieces_.push_back({Piece::kLiteral, literalStart, text.size() - literalStart});
}

void CMacro::Expand(std::span<const std::u16string_view> arguments, WideString& result) const {
  for (const Piece& piece : pieces_) {
    if (piece.param == Piece::kLiteral) {
      result.append(body, piece.start, piece.length);
    } else if (piece.param < arguments.size()) {
      result.append(arguments[piece.param]);
    }
  }
}

void CMacroTable::AddMacro(std::unique_ptr<CMacro> macro) {
  WideString key = macro->name;
  macros_.insert_or_assign(std::move(key), std::move(macro));
}

const CMacro* CMacroTable::FindMacro(std::u16string_view name) const {
  auto found = macros_.find(name);
  return found == macros_.end() ? nullptr : found->second.get();
}
