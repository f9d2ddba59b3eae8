/*
 * Turns an item into variants with named bindings, and writes the pattern that matches each.
 * `bind_structure` makes the path of every variant and `bind_variant` names its fields, after
 * which `pattern` can be asked for as often as needed.
 */
#include "structure.h"

#include <string>
#include <utility>

#include "tokens/panic.h"
#include "tokens/quote.h"

namespace derive {
namespace {

BoundVariant bind_variant(TokenStream path, Fields fields, TextArena& arena) {
  std::vector<Binding> bindings;
  for (const Field field : fields.list()) {
    // The number is the count of bindings so far, so it starts at 0 again in each variant. The
    // identifier only views its text, which therefore goes into the arena.
    const std::string_view text = arena.keep("__binding_" + std::to_string(bindings.size()));
    bindings.push_back({field, Ident(text, field.span().resolved_at_call_site())});
  }
  return {std::move(path), fields, std::move(bindings)};
}

}  // namespace

TokenStream BoundVariant::pattern() const {
  // A unit has no brackets at all, whereas a tuple variant with an empty list still gets them, as
  // in `E::A()`.
  if (fields.kind() == NodeKind::UnitFields) return quote("#path", {{"path", path}});

  const bool named = fields.kind() == NodeKind::NamedFields;
  TokenStream entries;
  for (const Binding& binding : bindings) {
    if (named) quote_into(entries, "#field:", {{"field", binding.field.ident()}});
    quote_into(entries, "#binding,", {{"binding", binding.ident}});
  }
  return quote(named ? "#path { #entries }" : "#path(#entries)",
               {{"path", path}, {"entries", entries}});
}

Structure bind_structure(Definition definition, TextArena& arena) {
  if (definition.kind() == NodeKind::Union) throw Panic{"unions are not supported"};

  const Ident name = definition.ident();
  Structure structure;
  if (definition.kind() == NodeKind::Struct) {
    structure.push_back(bind_variant(quote("#name", {{"name", name}}), definition.fields(), arena));
  }
  for (const Variant variant : definition.variants()) {
    TokenStream path = quote("#name::#variant", {{"name", name}, {"variant", variant.ident()}});
    structure.push_back(bind_variant(std::move(path), variant.fields(), arena));
  }
  return structure;
}

}  // namespace derive
