// What stands in front of an item or a field: attributes and visibility.

#include "syntax/grammar/grammar.h"

namespace derive::grammar {
namespace {

// `rustfmt::skip`, or the `unsafe` of `#[unsafe(no_mangle)]`
void attribute_path(Parser& p) {
  if (!p.eat("unsafe")) path(p, PathStyle::Value);
}

// `inline`, `allow(unused)`, `doc = "text"`, `$meta`
void meta(Parser& p) {
  if (p.at_fragment() && p.next().at_end()) return p.fragment(meta);
  p.node(NodeKind::AttributePath, attribute_path);
  if (p.at_group()) {
    p.leaf(NodeKind::AttributeArguments);
  } else if (p.eat("=")) {
    expression(p);
  }
}

// `#[meta]`, `#![meta]`
void attribute(Parser& p) {
  p.expect("#");
  p.eat("!");
  p.expect("[");
  meta(p);
  p.expect("]");
}

// `(crate)`, `(in a::b)`, but not the tuple type in `struct S(pub (crate::A, u8));`
bool at_restriction(const Cursor& c) {
  if (!c.at("(")) return false;
  const Cursor contents = c.inside();
  return contents.at("in") ||
         (contents.at_any({"crate", "self", "super"}) && contents.next().at_end());
}

void skip_visibility(Cursor& c) {
  if (c.eat("pub") && at_restriction(c)) c.bump();
}

// `$v:vis`, but not a `$i:item` that starts with `pub`
bool at_visibility_fragment(const Cursor& c) {
  if (!c.at_fragment()) return false;
  Cursor contents = c.inside();
  skip_visibility(contents);
  return contents.at_end();
}

}  // namespace

// Empty fragments stand in the same places, before or after the attributes, and mean nothing.
void outer_attributes(Parser& p) {
  while (true) {
    while (p.at_empty_fragment()) p.leaf(NodeKind::Leftover);
    if (!p.at("#") || p.next().at("!")) return;
    p.node(NodeKind::Attribute, attribute);
  }
}

void inner_attributes(Parser& p) {
  while (p.at("#") && p.next().at("!")) p.node(NodeKind::Attribute, attribute);
}

bool at_visibility(const Cursor& c) { return c.at("pub") || at_visibility_fragment(c); }

// `pub`, `pub(crate)`, `$v`, or nothing
void visibility(Parser& p) {
  if (at_visibility_fragment(p)) return p.bump();
  skip_visibility(p);
}

}  // namespace derive::grammar
