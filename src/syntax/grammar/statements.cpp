// Blocks and statements.

#include "syntax/grammar/grammar.h"

namespace derive::grammar {
namespace {

// `let x: u8 = 1;`, `let Some(x) = y else { return };`. A `$s:stmt` comes without the `;`.
void let_statement(Parser& p) {
  p.expect("let");
  pattern(p);
  if (p.eat(":")) type(p);
  if (p.eat("=")) expression(p);
  if (p.eat("else")) block(p);
  if (!p.at_end()) p.expect(";");
}

}  // namespace

// `{ statements }`, `$b`
void block(Parser& p) {
  if (p.at_fragment()) return p.fragment(block);
  const Parser::Nesting nesting(p);
  p.expect("{");
  inner_attributes(p);
  while (!p.eat("}")) {
    if (statement(p, Position::Statement) == Ending::Open && !p.at_end()) p.expect(";");
  }
}

// An item, a `let`, an expression, a lone `;`, or nothing but an empty fragment
Ending statement(Parser& p, Position position) {
  outer_attributes(p);
  if (at_item(p)) {
    item(p);
  } else if (p.at("let")) {
    let_statement(p);
  } else if (!p.eat(";") && !p.at_end()) {
    const Ending ending = expression_at(p, position);
    if (!p.eat(";")) return ending;
  }
  return Ending::Complete;
}

}  // namespace derive::grammar
