#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "syntax/cursor.h"
#include "syntax/tree.h"
#include "tokens/token.h"

namespace derive {

// How many types, bounds, expressions, patterns, blocks, items and fragments may enclose one
// another. It bounds the stack that parsing needs.
inline constexpr int kMaxNesting = 1024;

class Parser;
using Rule = void (*)(Parser&);

// A cursor that builds a tree as it goes. The first mistake throws an Error and ends the parse.
class Parser : public Cursor {
 public:
  // A node that has been started and not yet finished.
  enum class Marker : std::size_t {};

  // Counts one level against kMaxNesting while it lives. Every cycle of rules must pass one.
  class Nesting {
   public:
    explicit Nesting(Parser& parser);
    ~Nesting() { --parser_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Parser& parser_;
  };

  // Which inner fragments a trial passes over unread. They are those that will get a trial of their
  // own, so that a token is not read once more for every fragment around it.
  enum class Skip : std::uint8_t { Nothing, AmbiguousFragments, AllFragments };

  explicit Parser(TokenRange tokens) : Cursor(tokens) {}

  void expect(std::string_view text);
  // Reports "expected <what>" at the next token.
  [[noreturn]] void fail_expecting(std::string_view what) const;

  // `open element, element, close`, with any number of elements and an optional last comma.
  void list(std::string_view open, Rule element, std::string_view close);
  // Passes the empty fragment and the comma that remain of a `$e` that `#[cfg]` took from a list.
  bool eat_removed_element();

  // Reads the fragment that comes next with `rule`, which must use it up.
  template <class AnyRule>
  void fragment(AnyRule rule) {
    const Nesting nesting(*this);
    const Cursor rest = next();
    if (skip_ != Skip::AllFragments) {
      move_to(inside());
      rule(*this);
      if (!at_end()) fail_expecting("the end of the macro fragment");
    }
    move_to(rest);
  }

  // Whether `rule` could read the fragment that comes next. This trial is the only backtracking.
  bool fragment_holds(Rule rule, Skip skip) const;
  // Reads the fragment that comes next with `first` if it can, and else with `second`.
  void ambiguous_fragment(Rule first, Rule second);

  Marker start();
  void finish(Marker marker, NodeKind kind);
  // Makes a node of what `rule` reads.
  void node(NodeKind kind, Rule rule);
  // Makes a node of the token, lifetime or group that comes next.
  void leaf(NodeKind kind);

  Tree take_tree();

 private:
  Tree tree_;
  int depth_ = 0;
  Skip skip_ = Skip::Nothing;
};

}  // namespace derive
