// Structs, enums and unions: the items that a derive can stand on.

#include "syntax/grammar/grammar.h"

namespace derive::grammar {
namespace {

// `pub x: u8`
void named_field(Parser& p) {
  const Parser::Marker marker = p.start();
  outer_attributes(p);
  visibility(p);
  name(p);
  p.expect(":");
  type(p);
  p.finish(marker, NodeKind::Field);
}

// `pub u8`
void unnamed_field(Parser& p) {
  const Parser::Marker marker = p.start();
  outer_attributes(p);
  visibility(p);
  type(p);
  p.finish(marker, NodeKind::Field);
}

// `{ x: u8 }`, `(u8)`, or nothing
void fields(Parser& p) {
  const Parser::Marker marker = p.start();
  if (p.at("{")) {
    p.list("{", named_field, "}");
    p.finish(marker, NodeKind::NamedFields);
  } else if (p.at("(")) {
    p.list("(", unnamed_field, ")");
    p.finish(marker, NodeKind::UnnamedFields);
  } else {
    p.finish(marker, NodeKind::UnitFields);
  }
}

// `A`, `B(u8) = 1`, `C { x: u8 }`
void variant(Parser& p) {
  const Parser::Marker marker = p.start();
  outer_attributes(p);
  visibility(p);
  name(p);
  fields(p);
  if (p.eat("=")) p.node(NodeKind::Discriminant, expression);
  p.finish(marker, NodeKind::Variant);
}

// `struct S<T>`
void definition_head(Parser& p) {
  p.bump();
  name(p);
  generics(p);
}

// `struct S<T> where T: Copy { x: T }`, `struct S<T>(T) where T: Copy;`, `struct S;`
void struct_definition(Parser& p) {
  definition_head(p);
  if (p.at("(")) {
    fields(p);
    where_clause(p);
    return p.expect(";");
  }
  where_clause(p);
  if (!p.at_any({"{", ";"})) p.fail_expecting("fields or `;`");
  const bool is_unit = p.at(";");
  fields(p);
  if (is_unit) p.expect(";");
}

// `enum E<T> where T: Copy { A(T), B }`
void enum_definition(Parser& p) {
  definition_head(p);
  where_clause(p);
  p.list("{", variant, "}");
}

// `union U<T> where T: Copy { x: T }`
void union_definition(Parser& p) {
  definition_head(p);
  where_clause(p);
  if (!p.at("{")) p.fail_expecting("`{`");
  fields(p);
}

// `#[repr(C)] pub struct S;`, `#[repr(C)] $item`
void attributed_definition(Parser& p) {
  outer_attributes(p);
  if (p.at_fragment() && !at_visibility(p)) return p.fragment(attributed_definition);
  visibility(p);
  definition(p);
}

}  // namespace

void derive_input(Parser& p) {
  p.node(NodeKind::DeriveInput, attributed_definition);
  if (!p.at_end()) p.fail_expecting("the end of the item");
}

bool at_definition(const Cursor& c) {
  return c.at_any({"struct", "enum"}) || (c.at("union") && c.next().at_name());
}

void definition(Parser& p) {
  if (p.at("struct")) return p.node(NodeKind::Struct, struct_definition);
  if (p.at("enum")) return p.node(NodeKind::Enum, enum_definition);
  if (p.at("union")) return p.node(NodeKind::Union, union_definition);
  p.fail_expecting("`struct`, `enum` or `union`");
}

}  // namespace derive::grammar
