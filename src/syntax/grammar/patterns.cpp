// Patterns. The paths in them name values and variants, so none is a TypePath.

#include "syntax/grammar/grammar.h"

namespace derive::grammar {
namespace {

// `x`, `ref mut x`, `x @ 1..=9`
void binding_pattern(Parser& p) {
  p.eat("ref");
  p.eat("mut");
  name(p);
  if (p.eat("@")) single_pattern(p);
}

// `x: Some(y)`, `0: y`, `ref x`, `..`
void field_pattern(Parser& p) {
  outer_attributes(p);
  if (p.eat("..")) return;
  if (!p.next().at(":")) return binding_pattern(p);
  p.bump();
  p.expect(":");
  pattern(p);
}

bool at_constant(const Cursor& c) { return c.at_literal() || c.at("-") || at_path(c); }

// `1`, `-1`, `u8::MAX`, `$p`: what may stand at either end of a range
void constant(Parser& p) {
  p.eat("-");
  if (p.at_literal()) return p.bump();
  if (p.at_fragment()) return p.fragment(pattern);
  path(p, PathStyle::Pattern);
}

// `..`, `..=9`, or nothing
bool eat_range_end(Parser& p) {
  if (!eat_range_operator(p)) return false;
  if (at_constant(p)) constant(p);
  return true;
}

// `1`, `1..=9`, `None`, `Some(x)`, `S { x, .. }`, `m!()`
void constant_or_constructor_pattern(Parser& p) {
  constant(p);
  if (p.at("(")) return p.list("(", pattern, ")");
  if (p.at("{")) return p.list("{", field_pattern, "}");
  if (!eat_macro_arguments(p)) eat_range_end(p);
}

}  // namespace

// `A | B`, `| A`
void pattern(Parser& p) {
  p.eat("|");
  do {
    single_pattern(p);
  } while (p.eat("|"));
}

// Where a `|` belongs to something else: `|x| x`
void single_pattern(Parser& p) {
  const Parser::Nesting nesting(p);
  while (p.eat("&")) p.eat("mut");
  if (p.eat("_") || eat_range_end(p)) return;
  if (p.at("(")) return p.list("(", pattern, ")");
  if (p.at("[")) return p.list("[", pattern, "]");
  if (p.at_any({"ref", "mut"}) || p.next().at("@")) return binding_pattern(p);
  if (!at_constant(p)) p.fail_expecting("a pattern");
  constant_or_constructor_pattern(p);
}

}  // namespace derive::grammar
