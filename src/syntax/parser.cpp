/*
 * Builds the tree in one forward pass: a node is pushed when its rule starts and filled in when
 * the rule ends, which puts parents before their children. Where a fragment could be read in two
 * ways, the first rule is tried on a separate Parser whose tree is discarded, and the chosen rule
 * then reads the fragment here. Nesting depth carries over into the trial, so a fragment gains no
 * extra levels there.
 */
#include "syntax/parser.h"

#include <string>
#include <utility>

#include "syntax/error.h"

namespace derive {
namespace {

// A type of its own, so that a trial does not take it for a mere mismatch.
struct TooDeep : Error {};

}  // namespace

Parser::Nesting::Nesting(Parser& parser) : parser_(parser) {
  // Throws before counting: a constructor that throws gets no destructor call, so nothing would
  // take the level back.
  if (parser.depth_ == kMaxNesting) {
    throw TooDeep{{parser.token().span, "the item is nested too deeply"}};
  }
  ++parser.depth_;
}

void Parser::expect(std::string_view text) {
  if (!eat(text)) fail_expecting(std::string("`").append(text).append("`"));
}

void Parser::fail_expecting(std::string_view what) const {
  throw Error{token().span, std::string("expected ").append(what)};
}

void Parser::list(std::string_view open, Rule element, std::string_view close) {
  expect(open);
  while (!at(close)) {
    if (eat_removed_element()) continue;
    element(*this);
    if (!eat(",")) break;
  }
  expect(close);
}

bool Parser::eat_removed_element() {
  // An empty fragment counts as removed only if it was the whole element, so a comma or the end
  // must follow.
  if (!at_empty_fragment() || !(next().at(",") || next().at_end())) return false;
  const Marker marker = start();
  bump();
  eat(",");
  finish(marker, NodeKind::Leftover);
  return true;
}

bool Parser::fragment_holds(Rule rule, Skip skip) const {
  if (skip_ == Skip::AllFragments) return true;  // Any rule will do for what is passed over.
  // The trial sees the fragment with both its ends: an Open whose extent is 4 gives a range of 5
  // tokens.
  Parser trial(TokenRange(position(), token().extent + 1));
  trial.move_to(inside());
  trial.depth_ = depth_;
  trial.skip_ = skip;
  try {
    rule(trial);
    return trial.at_end();
  } catch (const TooDeep&) {
    // Returning false here would send the caller on to its second rule over the same deep tokens.
    throw;
  } catch (const Error&) {
    return false;
  }
}

void Parser::ambiguous_fragment(Rule first, Rule second) {
  // Inside a trial, a nested choice is passed over whole; it is made when the real parse gets
  // there.
  if (skip_ != Skip::Nothing) return bump();
  fragment(fragment_holds(first, Skip::AmbiguousFragments) ? first : second);
}

Parser::Marker Parser::start() {
  tree_.push_back({.kind = {}, .size = 0, .tokens = {position(), position()}});
  return Marker{tree_.size() - 1};
}

void Parser::finish(Marker marker, NodeKind kind) {
  const auto index = static_cast<std::size_t>(marker);
  Node& node = tree_[index];
  // Counts all nodes pushed since `start`: index 3 in a tree of 7 gives size 4, this node
  // included.
  node = {.kind = kind,
          .size = static_cast<std::uint32_t>(tree_.size() - index),
          .tokens = {node.tokens.data(), position()}};
}

void Parser::node(NodeKind kind, Rule rule) {
  const Marker marker = start();
  rule(*this);
  finish(marker, kind);
}

void Parser::leaf(NodeKind kind) {
  node(kind, [](Parser& p) { p.bump(); });
}

Tree Parser::take_tree() { return std::move(tree_); }

}  // namespace derive
