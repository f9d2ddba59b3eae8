// A struct or an enum as a list of variants whose fields a pattern can bind.

#pragma once

#include <vector>

#include "syntax/views.h"
#include "tokens/text_arena.h"
#include "tokens/token.h"
#include "tokens/token_stream.h"

namespace derive {

struct Binding {
  Field field;
  // `__binding_0` for the first field of a variant. It resolves at the call site, and points at the
  // field so that errors do.
  Ident ident;
};

struct BoundVariant {
  TokenStream path;  // `S`, `E::A`
  Fields fields;
  std::vector<Binding> bindings;

  // `S { x: __binding_0, }`, `E::A(__binding_0,)`, `E::B`. It binds every field by value.
  TokenStream pattern() const;
};

// A struct is one variant.
using Structure = std::vector<BoundVariant>;

// Panics on a union, whose fields no pattern can bind together.
Structure bind_structure(Definition definition, TextArena& arena);

}  // namespace derive
