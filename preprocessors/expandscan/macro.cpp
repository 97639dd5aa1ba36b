#include "macro.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "letters.h"
#include "platform/large_block.h"

CMacroTable g_macroTable;

namespace {

// Finds the parameter names that start at a place of the body. A few names are compared one by
// one; many are put in a tree of their units, so that the names starting at one place are all
// found in one walk, however many parameters the macro has.
class CParamNames {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  explicit CParamNames(std::span<const WideString> names) : names_(names) {
    for (const WideString& name : names)
      if (!name.empty()) firstUnits_ |= FirstUnitBit(name[0]);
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
    // Most places of a body start no name, and their first unit tells so at once.
    if ((firstUnits_ & FirstUnitBit(body[pos])) == 0) return {kNone, 0};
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
  // Units that share their low six bits share a bit of firstUnits_.
  static uint64_t FirstUnitBit(char16_t unit) { return uint64_t{1} << (unit & 63); }

  std::span<const WideString> names_;
  uint64_t firstUnits_ = 0;  // the bits of the units the names start with
  std::vector<size_t> paramAt_;  // per node of the tree: the first parameter whose name ends there
  std::unordered_map<uint64_t, size_t> edges_;
};

// IsLetterUnit, with the ASCII units that most bodies are made of answered at once.
bool IsLetter(char16_t unit) {
  if (unit < 0x80) return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
  return IsLetterUnit(unit);
}

}  // namespace

CMacro::CMacro(std::u16string_view macroName, std::span<const WideString> macroParamNames,
               std::u16string_view macroBody, allocator_type memory)
    : name(macroName, memory),
      body(macroBody, memory),
      paramNames(macroParamNames.begin(), macroParamNames.end(), memory),
      pieces_([&] {
        // Planned in a list of its own, then copied at its final size.
        std::vector<Piece> planned = Plan(macroParamNames);
        return std::pmr::vector<Piece>(planned.begin(), planned.end(), memory);
      }()) {}

std::vector<CMacro::Piece> CMacro::Plan(std::span<const WideString> names) const {
  std::vector<Piece> pieces;
  // Room for the pieces of most bodies at once, rather than growing one piece at a time.
  pieces.reserve(16);
  CParamNames finder(names);
  std::u16string_view text(body);
  size_t literalStart = 0;
  // Whether the unit before the position is a letter: "-" (no letter) at the start and right
  // after a substituted argument, otherwise the body unit just before the position, since a
  // name left unchanged is copied like any other body text.
  bool afterArgument = true;
  size_t pos = 0;
  while (pos < text.size()) {
    auto [param, length] = finder.FirstParamAt(text, pos);
    if (param == CParamNames::kNone) {
      ++pos;
      afterArgument = false;
      continue;
    }
    bool letterBefore = !afterArgument && IsLetter(text[pos - 1]);
    size_t end = pos + length;
    bool letterAfter = end < text.size() && IsLetter(text[end]);
    if (letterBefore || letterAfter) {
      // Part of a longer word: the name stays.
      pos = end;
      afterArgument = false;
      continue;
    }
    if (pos > literalStart) pieces.push_back({Piece::kLiteral, literalStart, pos - literalStart});
    pieces.push_back({param, 0, 0});
    pos = end;
    literalStart = end;
    afterArgument = true;
  }
  if (text.size() > literalStart)
    pieces.push_back({Piece::kLiteral, literalStart, text.size() - literalStart});
  return pieces;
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

void* CLargeBlockResource::do_allocate(size_t bytes, size_t alignment) {
  // Large blocks come aligned to huge pages; smaller ones as malloc aligns them.
  if (alignment > alignof(std::max_align_t)) throw std::bad_alloc();
  void* block = platform::AllocateLarge(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void CLargeBlockResource::do_deallocate(void* block, size_t, size_t) {
  platform::LargeBlockFree()(block);
}

void CMacroTable::Clear() {
  // The map goes before the memory it lives in.
  macros_.reset();
  mapMemory_.reset();
  memory_.reset();
  // The first blocks are large enough for a few thousand macros; later ones grow from them.
#ifdef QUORVEL_FUZZ
  // A fuzz input defines a few macros, and the fuzz target clears the table for every input.
  constexpr size_t kFirstBlockBytes = size_t{4} << 10;
#else
  constexpr size_t kFirstBlockBytes = size_t{2} << 20;
#endif
  memory_.emplace(kFirstBlockBytes, &blocks_);
  mapMemory_.emplace(kFirstBlockBytes, &blocks_);
  macros_.emplace(&*mapMemory_);
}

void CMacroTable::AddMacro(std::u16string_view name, std::span<const WideString> paramNames,
                           std::u16string_view body) {
  std::pmr::polymorphic_allocator<> memory(&*memory_);
  const CMacro* macro = memory.new_object<CMacro>(name, paramNames, body);
  // A macro of the same name is replaced: the name it is found by becomes the new macro's.
  macros_->erase(name);
  macros_->emplace(macro->name, macro);
}

const CMacro* CMacroTable::FindMacro(std::u16string_view name) const {
  auto found = macros_->find(name);
  return found == macros_->end() ? nullptr : found->second;
}
