// Operators. Their precedence changes no node, so an expression is a flat chain of operands, and an
// operand is an atom between its prefixes and its suffixes.

#include <string_view>

#include "syntax/grammar/grammar.h"

namespace derive::grammar {
namespace {

// Each comes before the shorter ones that it starts with.
constexpr std::string_view kBinaryOperators[] = {
    "<<=", ">>=", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "+=", "-=", "*=", "/=", "%=",
    "^=",  "&=",  "|=", "<",  ">",  "=",  "+",  "-",  "*",  "/",  "%",  "^",  "&",  "|"};

bool eat_binary_operator(Parser& p) {
  for (const std::string_view text : kBinaryOperators) {
    if (p.eat(text)) return true;
  }
  return false;
}

// `-`, `!`, `*`, `&mut`, `&raw const`, `let Some(x) =`
bool eat_prefix(Parser& p) {
  outer_attributes(p);
  if (p.eat("&")) {
    if (p.at("raw") && p.next().at_any({"const", "mut"})) {
      p.bump();
      p.bump();
    } else {
      p.eat("mut");
    }
    return true;
  }
  if (p.eat("let")) {
    pattern(p);
    p.expect("=");
    return true;
  }
  return p.eat("-") || p.eat("!") || p.eat("*");
}

// What follows a dot: `field`, `await`, `0`, `method::<T>`
void member(Parser& p) {
  // In `t.0. len()` the second dot is part of the literal `0.`.
  while (p.at_literal()) {
    p.bump();
    if (!p.at_literal() && !p.at_name()) return;
  }
  name(p);
  if (p.eat("::")) generic_arguments(p);
}

// `?`, `.member`, `(a, b)`, `[i]`
bool eat_suffix(Parser& p) {
  if (p.eat(".")) {
    member(p);
  } else if (p.at("(")) {
    p.list("(", expression, ")");
  } else if (p.at("[")) {
    array(p);
  } else {
    return p.eat("?");
  }
  return true;
}

// `{ a } - 1` is two statements, but `{ a }.b - 1` is one.
bool stops_here(const Cursor& c, Position position, Ending ending) {
  return ending == Ending::Complete && position != after_start(position) && !c.at_any({".", "?"});
}

// `-*x.f()?`
Ending operand(Parser& p, Position position) {
  bool has_prefix = false;
  while (eat_prefix(p)) has_prefix = true;
  if (has_prefix) position = after_start(position);
  Ending ending = atom(p, position);
  if (stops_here(p, position, ending)) return ending;
  while (eat_suffix(p)) ending = Ending::Open;
  return has_prefix ? Ending::Open : ending;
}

// `+ x`, `= x`, `as T`, `..x`, `..`
bool eat_infix(Parser& p, Position position) {
  if (p.eat("as")) {
    type_without_bounds(p);
  } else if (eat_range_operator(p)) {
    if (at_operand(p, position)) operand(p, position);
  } else if (eat_binary_operator(p)) {
    operand(p, position);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void expression(Parser& p) { expression_at(p, Position::Value); }

Ending expression_at(Parser& p, Position position) {
  const Parser::Nesting nesting(p);
  Ending ending = operand(p, position);
  if (stops_here(p, position, ending)) return ending;
  while (eat_infix(p, after_start(position))) ending = Ending::Open;
  return ending;
}

// Whether an operand follows where it may be left out: after `..`, `return` and `break`.
bool at_operand(const Cursor& c, Position position) {
  if (c.at("{")) return position != Position::Condition;
  if (c.at_ident()) return !c.at_any({"as", "else"});
  if (c.token().kind != TokenKind::Punct) return !c.at_end();
  if (c.at_any({"-=", "!=", "*=", "&=", "|=", "<=", "<<="})) return false;
  return c.at_lifetime() || c.at_any({"-", "!", "*", "&", "|", "<", "::", "#", "..", "..="});
}

// `...` is `..=` in the patterns of older editions.
bool eat_range_operator(Parser& p) { return p.eat("..") || p.eat("..=") || p.eat("..."); }

// `[a, b]`, `[a; n]`
void array(Parser& p) {
  p.expect("[");
  while (!p.at("]")) {
    if (p.eat_removed_element()) continue;
    expression(p);
    if (!p.eat(",") && !p.eat(";")) break;
  }
  p.expect("]");
}

}  // namespace derive::grammar
