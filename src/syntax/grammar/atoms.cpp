// The expressions that operators stand between.

#include "syntax/grammar/grammar.h"

namespace derive::grammar {
namespace {

void condition(Parser& p) { expression_at(p, Position::Condition); }

// `if a {} else if b {} else {}`
void if_expression(Parser& p) {
  while (p.eat("if")) {
    condition(p);
    block(p);
    if (!p.eat("else")) return;
  }
  block(p);
}

// `Some(x) if x > 0 => x,`
void match_arm(Parser& p) {
  outer_attributes(p);
  pattern(p);
  if (p.eat("if")) expression(p);
  p.expect("=>");
  const Ending ending = expression_at(p, Position::MatchArm);
  if (!p.eat(",") && ending == Ending::Open && !p.at_end()) p.fail_expecting("`,`");
}

// `match x { arms }`
void match_expression(Parser& p) {
  p.expect("match");
  condition(p);
  p.expect("{");
  inner_attributes(p);
  while (!p.eat("}")) match_arm(p);
}

bool at_closure(const Cursor& c) {
  if (c.at("for")) return at_generic_parameters(c.next());
  Cursor ahead = c;
  ahead.eat("async");
  ahead.eat("move");
  return ahead.at("|");
}

// `x`, `(a, b): (u8, u8)`
void closure_parameter(Parser& p) {
  outer_attributes(p);
  single_pattern(p);
  if (p.eat(":")) type(p);
}

// `|x| x`, `async move |x: u8| -> u8 { x }`
void closure(Parser& p, Position position) {
  optional_binder(p);
  p.eat("async");
  p.eat("move");
  p.list("|", closure_parameter, "|");
  if (p.eat("->")) {
    type(p);
    block(p);
  } else {
    expression_at(p, after_start(position));
  }
}

// `{}`, `'a: loop {}`, `while a {}`, `for x in xs {}`, `unsafe {}`, `const {}`, `if`, `match`
bool eat_block_like(Parser& p) {
  if (p.at_lifetime()) {
    lifetime(p);
    p.expect(":");
  }
  if (p.at("if")) {
    if_expression(p);
  } else if (p.at("match")) {
    match_expression(p);
  } else if (p.eat("while")) {
    condition(p);
    block(p);
  } else if (p.eat("for")) {
    pattern(p);
    p.expect("in");
    condition(p);
    block(p);
  } else if (p.eat("loop") || p.eat("unsafe") || p.eat("const") || p.at("{")) {
    block(p);
  } else {
    return false;
  }
  return true;
}

// `async {}`, `async move {}`
bool eat_async_block(Parser& p) {
  if (!p.at("async") || !(p.next().at_block() || p.next().at("move"))) return false;
  p.bump();
  p.eat("move");
  block(p);
  return true;
}

void optional_label(Parser& p) {
  if (p.at_lifetime() && !p.next().at(":")) lifetime(p);
}

void optional_operand(Parser& p, Position position) {
  if (at_operand(p, position)) expression_at(p, after_start(position));
}

// `return x`, `break 'a x`, `continue 'a`, `..x`, each with or without what follows
bool eat_jump_or_range(Parser& p, Position position) {
  if (p.eat("return")) {
    optional_operand(p, Position::Value);
  } else if (p.eat("break")) {
    optional_label(p);
    optional_operand(p, position);
  } else if (p.eat("continue")) {
    optional_label(p);
  } else if (eat_range_operator(p)) {
    optional_operand(p, position);
  } else {
    return false;
  }
  return true;
}

// `x: 1`, `0: 1`, `x`, `..base`
void field_value(Parser& p) {
  outer_attributes(p);
  if (p.next().at(":")) {
    p.bump();
    p.expect(":");
  }
  expression(p);
}

// What may follow a path: `!(...)`, `{ x: 1 }`, or nothing
Ending path_continuation(Parser& p, Position position) {
  if (at_macro_arguments(p)) {
    const bool is_statement = position == Position::Statement && p.next().at("{");
    eat_macro_arguments(p);
    return is_statement ? Ending::Complete : Ending::Open;
  }
  if (p.at("{") && position != Position::Condition) p.list("{", field_value, "}");
  return Ending::Open;
}

// A `$p:path` has no turbofish: it may hold `Vec<u8>::new`, which is no expression.
void path_in_fragment(Parser& p) { path(p, PathStyle::Pattern); }

// `$p:path`, `$e:expr`, `$b:block`, `$s:stmt`, `$i:item`
Ending fragment_expression(Parser& p, Position position) {
  Ending ending = Ending::Open;
  if (at_path(p.inside()) && p.fragment_holds(path_in_fragment, Parser::Skip::AllFragments)) {
    p.fragment(path_in_fragment);
    ending = path_continuation(p, position);
  } else {
    p.fragment([&ending](Parser& inner) { ending = statement(inner, Position::Value); });
  }
  return ending == Ending::Complete ? ending : Ending::Unknown;
}

}  // namespace

Ending atom(Parser& p, Position position) {
  if (p.at_fragment() && !p.at_lifetime()) return fragment_expression(p, position);
  if (p.at_literal() || p.at("_")) {
    p.bump();
  } else if (p.at("(")) {
    p.list("(", expression, ")");
  } else if (p.at("[")) {
    array(p);
  } else if (at_closure(p)) {
    closure(p, position);
  } else if (eat_block_like(p)) {
    return Ending::Complete;
  } else if (!eat_async_block(p) && !eat_jump_or_range(p, position)) {
    if (!at_path(p)) p.fail_expecting("an expression");
    path(p, PathStyle::Value);
    return path_continuation(p, position);
  }
  return Ending::Open;
}

}  // namespace derive::grammar
