// Types, and the parameter lists that function pointers share with functions.

#include "syntax/grammar/grammar.h"

namespace derive::grammar {
namespace {

// `&T`, `&'a mut T`
void reference_type(Parser& p) {
  p.expect("&");
  if (p.at_lifetime()) lifetime(p);
  p.eat("mut");
  type_without_bounds(p);
}

// `*const T`, `*mut T`
void pointer_type(Parser& p) {
  p.expect("*");
  if (!p.eat("const")) p.expect("mut");
  type_without_bounds(p);
}

// `[T]`, `[T; N]`
void slice_or_array_type(Parser& p) {
  p.expect("[");
  type(p);
  if (p.eat(";")) expression(p);
  p.expect("]");
}

bool at_fn_pointer(const Cursor& c) { return c.at_any({"fn", "unsafe", "extern"}); }

// `unsafe extern "C" fn(u8, ...) -> u8`
void fn_pointer_type(Parser& p) {
  p.eat("unsafe");
  eat_abi(p);
  p.expect("fn");
  parameters(p);
  if (p.eat("->")) type_without_bounds(p);
}

// `for<'a> fn(&'a u8)`, and without `dyn` before the 2021 edition, `for<'a> Fn(&'a u8)`
void higher_ranked_type(Parser& p) {
  optional_binder(p);
  if (at_fn_pointer(p)) return fn_pointer_type(p);
  path(p, PathStyle::Type);
}

// Any type but one that starts with a path.
void other_type(Parser& p) {
  if (p.at("&")) return reference_type(p);
  if (p.at("*")) return pointer_type(p);
  if (p.at("(")) return p.list("(", type, ")");
  if (p.at("[")) return slice_or_array_type(p);
  if (p.eat("!") || p.eat("_")) return;
  if (p.eat("dyn") || p.eat("impl")) return bounds(p);
  if (p.at("for")) return higher_ranked_type(p);
  if (at_fn_pointer(p)) return fn_pointer_type(p);
  if (p.at_lifetime() && !at_lone_lifetime(p)) return bounds(p);
  if (!p.at_fragment()) p.fail_expecting("a type");
  p.fragment(type);
  eat_macro_arguments(p);
}

bool at_path_type(const Cursor& c) {
  if (c.at("dyn")) return !at_bound(c.next());
  return at_path(c) && !c.at_fragment();
}

// `Vec<T>`, `m!(T)`
NodeKind path_type(Parser& p) {
  path(p, PathStyle::Type);
  return eat_macro_arguments(p) ? NodeKind::OtherType : NodeKind::TypePath;
}

void type_node(Parser& p, bool takes_bounds) {
  const Parser::Nesting nesting(p);
  const Parser::Marker marker = p.start();
  NodeKind kind = NodeKind::OtherType;
  if (at_path_type(p)) {
    kind = path_type(p);
  } else {
    other_type(p);
  }
  // `Box<Trait + Send>`, before the 2021 edition
  if (takes_bounds && p.eat("+")) {
    bounds(p);
    kind = NodeKind::OtherType;
  }
  p.finish(marker, kind);
}

// Whether a `:` comes before the parameter's end, other than one inside `<...>`.
bool at_named_parameter(Cursor c) {
  int open_angles = 0;
  while (!c.at_end()) {
    if (open_angles == 0 && c.at_any({":", ","})) return c.at(":");
    if (c.at("<")) ++open_angles;
    if (c.at(">")) --open_angles;
    if (!c.eat("::") && !c.eat("->")) c.bump();
  }
  return false;
}

// `x: u8`, `(a, b): (u8, u8)`, `u8`, `args: ...`. A receiver such as `&'a self` reads as a type.
void parameter(Parser& p) {
  outer_attributes(p);
  if (p.at("mut") && p.next().at("self")) p.bump();
  if (at_named_parameter(p)) {
    single_pattern(p);
    p.expect(":");
  }
  if (!p.eat("...")) type(p);
}

}  // namespace

void type(Parser& p) { type_node(p, true); }

// Where a `+` belongs to something else: `x as T + 1`, `dyn Fn() -> T + Send`
void type_without_bounds(Parser& p) { type_node(p, false); }

// `extern`, `extern "C"`
bool eat_abi(Parser& p) {
  if (!p.eat("extern")) return false;
  if (p.at_literal() || p.at_fragment()) p.bump();
  return true;
}

// `(&self, x: u8)`
void parameters(Parser& p) {
  p.expect("(");
  while (!p.eat(")")) {
    if (p.at(",")) {
      p.leaf(NodeKind::Leftover);  // `fn(#[cfg(false)] u8, u16)` arrives as `fn(, u16)`.
    } else {
      parameter(p);
      if (!p.at_end()) p.expect(",");
    }
  }
}

}  // namespace derive::grammar
