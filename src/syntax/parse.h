#pragma once

#include "syntax/tree.h"
#include "tokens/token.h"

namespace derive {

// How many types, bounds, expressions, patterns, blocks, items and fragments may enclose one
// another. It bounds the stack that parsing needs.
inline constexpr int kMaxNesting = 1024;

// Parses one struct, enum or union with nothing after it, or throws an Error. The root of the tree
// is a DeriveInput.
Tree parse_derive_input(TokenRange tokens);

}  // namespace derive
