// Generic parameters, bounds and where clauses.

#include "syntax/grammar/grammar.h"

namespace derive::grammar {
namespace {

// `'a: 'b`, `T: Clone = u8`, `const N: usize = 3`
void generic_parameter(Parser& p) {
  const Parser::Marker marker = p.start();
  outer_attributes(p);
  if (p.at_lifetime()) {
    lifetime(p);
    optional_bounds(p);
    p.finish(marker, NodeKind::LifetimeParam);
  } else if (p.eat("const")) {
    name(p);
    p.expect(":");
    type(p);
    if (p.eat("=")) const_argument(p);
    p.finish(marker, NodeKind::ConstParam);
  } else {
    name(p);
    optional_bounds(p);
    if (p.eat("=")) type(p);
    p.finish(marker, NodeKind::TypeParam);
  }
}

void generic_parameters(Parser& p) { p.list("<", generic_parameter, ">"); }

// The `'a` or the `T` of `use<'a, T>`
void capture(Parser& p) {
  if (p.at_lifetime()) return lifetime(p);
  segment(p);
}

// `'a`, `Clone`, `?Sized`, `(Copy)`, `for<'a> Fn(&'a u8)`, `use<'a, T>`
void bound(Parser& p) {
  const Parser::Nesting nesting(p);
  if (p.at_lifetime()) return lifetime(p);
  if (p.eat("use")) return p.list("<", capture, ">");
  if (p.eat("(")) {
    bound(p);
    return p.expect(")");
  }
  optional_binder(p);
  p.eat("?");
  path(p, PathStyle::Type);
}

// `'a: 'b`, `for<'a> &'a T: Copy`
void where_predicate(Parser& p) {
  const Parser::Marker marker = p.start();
  outer_attributes(p);
  const bool bounds_a_lifetime = at_lone_lifetime(p);
  if (bounds_a_lifetime) {
    lifetime(p);
  } else {
    optional_binder(p);
    type(p);
  }
  p.expect(":");
  bounds(p);
  p.finish(marker, bounds_a_lifetime ? NodeKind::LifetimePredicate : NodeKind::TypePredicate);
}

}  // namespace

// Where a type may stand too: before the 2021 edition, `'a + Trait` is one.
bool at_lone_lifetime(const Cursor& c) { return c.at_lifetime() && !c.next().at("+"); }

// `'a`, `$l`
void lifetime(Parser& p) {
  if (p.at_fragment()) return p.fragment(lifetime);
  p.leaf(NodeKind::Lifetime);
}

// Tells `impl<T> S<T>` from `impl <T as Trait>::Output`.
bool at_generic_parameters(const Cursor& c) {
  if (!c.at("<")) return false;
  const Cursor first = c.next();
  if (first.at_any({">", "#", "const"})) return true;
  return (first.at_name() || first.at_lifetime()) && first.next().at_any({">", ",", ":", "="});
}

// `<'a, T>`, or nothing
void generics(Parser& p) {
  const Parser::Marker marker = p.start();
  if (p.at("<")) generic_parameters(p);
  p.finish(marker, NodeKind::Generics);
}

// `for<'a>`, or nothing
void optional_binder(Parser& p) {
  if (p.eat("for")) p.node(NodeKind::Binder, generic_parameters);
}

bool at_bound(const Cursor& c) {
  return at_segment(c) || c.at_lifetime() || c.at_any({"::", "?", "(", "for", "use"});
}

// `A + B`, `A +`, or nothing
void bounds(Parser& p) {
  while (at_bound(p)) {
    bound(p);
    if (!p.eat("+")) break;
  }
}

// `: A + B`, or nothing
void optional_bounds(Parser& p) {
  if (p.eat(":")) p.node(NodeKind::Bounds, bounds);
}

// `where T: Clone, 'a: 'b,`, `where`, or nothing
void where_clause(Parser& p) {
  const Parser::Marker marker = p.start();
  if (p.eat("where")) {
    while (!p.at_block() && !p.at_any({";", "="})) {
      where_predicate(p);
      if (!p.eat(",")) break;
    }
  }
  p.finish(marker, NodeKind::WhereClause);
}

}  // namespace derive::grammar
