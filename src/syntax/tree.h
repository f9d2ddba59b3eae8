#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tokens/token.h"

namespace derive {

// Only what something reads has a kind. The rest of the grammar is recognised and leaves no node,
// so the nodes inside it become children of the nearest node around it.
enum class NodeKind : std::uint8_t {
  DeriveInput,  // Attribute..., then Struct, Enum or Union
  Struct,       // Name, Generics, WhereClause, fields
  Enum,         // Name, Generics, WhereClause, Variant...
  Union,
  Variant,  // Name, fields, Discriminant?
  Discriminant,
  NamedFields,    // Field...
  UnnamedFields,  // Field...
  UnitFields,
  Field,  // Name?, type
  Name,   // One identifier.

  Attribute,  // AttributePath, AttributeArguments?
  AttributePath,
  AttributeArguments,  // One group, unparsed.

  Generics,       // parameters; no tokens if the item has no `<...>`
  Binder,         // parameters
  LifetimeParam,  // Lifetime, Bounds?
  TypeParam,      // Name, Bounds?, type?
  ConstParam,
  Bounds,       // What follows the colon, which may be nothing.
  WhereClause,  // predicates; no tokens if the item has no `where`
  LifetimePredicate,
  TypePredicate,

  TypePath,   // A type written as a path.
  OtherType,  // Any other type.
  Lifetime,   // An apostrophe and an identifier: a lifetime or a label.

  Leftover,  // An empty fragment, or the comma of an element that `#[cfg]` removed.
};

// Nodes lie in one array in preorder, so a node's descendants are the nodes directly after it.
struct Node {
  NodeKind kind;
  std::uint32_t size;  // Of the subtree, this node included.
  TokenRange tokens;

  std::span<const Node> subtree() const { return {this, size}; }
};

// The root comes first. A tree views the tokens that it was parsed from, which must outlive it.
using Tree = std::vector<Node>;

}  // namespace derive
