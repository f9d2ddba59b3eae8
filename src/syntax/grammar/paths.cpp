// Names, paths and the arguments that follow them.

#include "syntax/grammar/grammar.h"

namespace derive::grammar {
namespace {

// The `<` of `x as T <= y` opens nothing.
bool at_generic_arguments(const Cursor& c) { return c.at("<") && !c.at_any({"<=", "<<="}); }

// `::<T>`, `<T>`, `(T) -> U`, or nothing
void segment_arguments(Parser& p, PathStyle style) {
  Cursor ahead = p;
  const bool turbofish = ahead.eat("::");
  if (at_generic_arguments(ahead) && (turbofish || style != PathStyle::Value)) {
    p.eat("::");
    generic_arguments(p);
  } else if (ahead.at("(") && style == PathStyle::Type) {
    p.eat("::");
    p.list("(", type, ")");
    if (p.eat("->")) type_without_bounds(p);
  }
}

// `<T>::`, `<T as Trait>::`
void qualified_self(Parser& p) {
  const Parser::Nesting nesting(p);
  p.expect("<");
  type(p);
  if (p.eat("as")) path(p, PathStyle::Type);
  p.expect(">");
  p.expect("::");
}

// `u8`, `3`, `{ N + 1 }`, `$t`, `$e`
void type_or_const(Parser& p) {
  if (p.at_literal() || p.at_any({"-", "{"})) {
    const_argument(p);
  } else if (p.at_fragment() && p.next().at_any({",", ">"})) {
    p.ambiguous_fragment(type, expression);
  } else {
    type(p);
  }
}

// `'a`, `u8`, `3`, `Item = u8`, `Item<'a>: Copy`
void generic_argument(Parser& p) {
  if (at_lone_lifetime(p)) return lifetime(p);
  if (p.next().at_any({"=", ":"}) && at_segment(p)) {
    segment(p);  // The `T` of `Trait<T = u8>` is no type.
  } else {
    type_or_const(p);
  }
  if (p.eat("=")) {
    type_or_const(p);
  } else if (p.eat(":")) {
    bounds(p);
  }
}

}  // namespace

void name(Parser& p) {
  if (!p.at_name()) p.fail_expecting("an identifier");
  p.leaf(NodeKind::Name);
}

bool at_path(const Cursor& c) { return at_segment(c) || c.at_any({"::", "<"}); }

// `a::b`, `::a::B<T>`, `<T as Trait>::C`, `$p`
void path(Parser& p, PathStyle style) {
  if (p.at_fragment()) return segment(p);
  if (p.at("<")) {
    qualified_self(p);
  } else {
    p.eat("::");
  }
  do {
    segment(p);
    segment_arguments(p, style);
  } while (p.eat("::"));
}

bool at_segment(const Cursor& c) {
  if (c.at_fragment()) return !c.at_block();
  return c.at_name() || c.at_any({"Self", "self", "super", "crate"});
}

// `a`, `self`, or a whole `$p:path`, which is written as a type wherever it is used
void segment(Parser& p) {
  if (p.at_fragment()) return p.fragment([](Parser& inner) { path(inner, PathStyle::Type); });
  if (!at_segment(p)) p.fail_expecting("an identifier");
  p.bump();
}

// `!(...)`, `![...]`, `!{...}`
bool at_macro_arguments(const Cursor& c) { return c.at("!") && c.next().at_group(); }

bool eat_macro_arguments(Parser& p) {
  if (!at_macro_arguments(p)) return false;
  p.expect("!");
  p.bump();
  return true;
}

// `<'a, T, 3>`
void generic_arguments(Parser& p) { p.list("<", generic_argument, ">"); }

// `3`, `-3`, `N`, `{ N + 1 }`, `$e`: expressions that cannot swallow the closing `>`
void const_argument(Parser& p) {
  p.eat("-");
  const Parser::Nesting nesting(p);
  atom(p, Position::Value);
}

}  // namespace derive::grammar
