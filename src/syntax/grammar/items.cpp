// The other items, which only a block inside an array length or a const argument can hold. One rule
// serves modules, traits, impls and `extern` blocks alike.

#include "syntax/grammar/grammar.h"

namespace derive::grammar {
namespace {

// `{ #![attribute] items }`
void item_list(Parser& p) {
  p.expect("{");
  inner_attributes(p);
  while (!p.eat("}")) item(p);
}

void name_or_underscore(Parser& p) {
  if (!p.eat("_")) name(p);
}

// `fn f<T>(x: T) -> T where T: Copy { x }`, `fn f();`
void function(Parser& p) {
  name(p);
  generics(p);
  parameters(p);
  if (p.eat("->")) type(p);
  where_clause(p);
  if (!p.eat(";")) block(p);
}

// `const N: u8 = 1;`, `static mut X: u8;`
void const_or_static(Parser& p) {
  p.eat("mut");
  name_or_underscore(p);
  p.expect(":");
  type(p);
  if (p.eat("=")) expression(p);
  p.expect(";");
}

// `Name<T>: Bounds where T: Copy`, as a trait and a type alias start
void bounded_name(Parser& p) {
  name(p);
  generics(p);
  optional_bounds(p);
  where_clause(p);
}

// `type A<T> = Vec<T>;`, `type A<'a>: Copy where Self: 'a;`, `type A<'a> = u8 where Self: 'a;`
void type_alias(Parser& p) {
  bounded_name(p);
  if (p.eat("=")) type(p);
  where_clause(p);
  p.expect(";");
}

// `trait A<T>: Copy where T: Copy {}`
void trait(Parser& p) {
  bounded_name(p);
  item_list(p);
}

// `impl<T> S<T> {}`, `impl<T> Trait for S<T> where T: Copy {}`
void impl(Parser& p) {
  if (at_generic_parameters(p)) generics(p);
  if (at_segment(p) && p.next().at("for") && !p.at("dyn")) {
    segment(p);  // The `T` of `impl T for u8` is no type.
  } else {
    type(p);
  }
  if (p.eat("for")) type(p);
  where_clause(p);
  item_list(p);
}

// `mod m {}`, `mod m;`
void module_item(Parser& p) {
  name(p);
  if (!p.eat(";")) item_list(p);
}

// `a::b as c`, `::a::*`, `a::{self, b}`
void use_tree(Parser& p) {
  const Parser::Nesting nesting(p);
  p.eat("::");
  do {
    if (p.eat("*")) return;
    if (p.at("{")) return p.list("{", use_tree, "}");
    segment(p);
  } while (p.eat("::"));
  if (p.eat("as")) name_or_underscore(p);
}

// `use a::b;`, `extern crate a as b;`
void import_item(Parser& p) {
  use_tree(p);
  p.expect(";");
}

bool at_macro_rules(const Cursor& c) {
  return c.at("macro_rules") && c.next().at("!") && c.next().next().at_name();
}

// `m!(...);`, `m! {...}`, `macro_rules! m {...}`
void macro_item(Parser& p) {
  if (!at_path(p)) p.fail_expecting("an item");
  path(p, PathStyle::Value);
  p.expect("!");
  if (p.at_name()) p.bump();
  if (!p.at_group()) p.fail_expecting("the arguments of a macro");
  const bool is_braced = p.at("{");
  p.bump();
  if (!is_braced) p.expect(";");
}

// `const`, `async` and `safe` mean something else unless more of an item's head follows.
bool at_qualifier(const Cursor& c) {
  if (c.at("unsafe")) return !c.next().at_block();
  if (c.at("const")) return c.next().at_any({"fn", "unsafe", "extern"});
  return c.at_any({"async", "safe"}) && c.next().at_any({"fn", "unsafe", "extern", "static"});
}

}  // namespace

// Whether a statement is an item. A macro call counts as an expression.
bool at_item(const Cursor& c) {
  if (c.at("const")) return !c.next().at_block();
  return at_visibility(c) || at_qualifier(c) || at_definition(c) || at_macro_rules(c) ||
         c.at_any({"fn", "static", "type", "trait", "impl", "mod", "use", "extern"});
}

void item(Parser& p) {
  const Parser::Nesting nesting(p);
  outer_attributes(p);
  if (p.at_end()) return;  // There was nothing but an empty fragment.
  if (p.at_fragment() && !at_visibility(p) && !p.next().at("!")) return p.fragment(item);
  visibility(p);
  while (at_qualifier(p)) p.bump();
  if (eat_abi(p)) {
    if (p.eat("crate")) return import_item(p);
    if (p.at("{")) return item_list(p);
  }
  if (at_definition(p)) return definition(p);
  if (p.eat("fn")) return function(p);
  if (p.eat("const") || p.eat("static")) return const_or_static(p);
  if (p.eat("type")) return type_alias(p);
  if (p.eat("trait")) return trait(p);
  if (p.eat("impl")) return impl(p);
  if (p.eat("mod")) return module_item(p);
  if (p.eat("use")) return import_item(p);
  macro_item(p);
}

}  // namespace derive::grammar
