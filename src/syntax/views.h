// Typed views of the nodes of a tree. A view is a pointer: copy it freely, but keep the tree alive.

#pragma once

#include <cstddef>
#include <optional>

#include "syntax/tree.h"
#include "tokens/token.h"

namespace derive {

// Those children of a node that can be seen as a `V`, in order.
template <class V>
class Children {
 public:
  explicit Children(const Node& parent) : node_(&parent + 1), end_(&parent + parent.size) {
    skip_others();
  }

  bool empty() const { return node_ == end_; }
  V front() const { return V(*node_); }
  std::size_t count() const {
    std::size_t total = 0;
    for (Children rest = *this; !rest.empty(); ++rest) ++total;
    return total;
  }

  // The range is its own iterator.
  struct End {};
  Children begin() const { return *this; }
  End end() const { return {}; }
  bool operator==(End /*unused*/) const { return empty(); }
  V operator*() const { return front(); }
  void operator++() {
    node_ += node_->size;
    skip_others();
  }

 private:
  void skip_others() {
    while (!empty() && !V::accepts(node_->kind)) node_ += node_->size;
  }

  const Node* node_;
  const Node* end_;
};

// A node of one of the given kinds. Printing it is copying its tokens.
template <NodeKind... Kinds>
class View {
 public:
  static constexpr bool accepts(NodeKind kind) { return ((kind == Kinds) || ...); }

  explicit View(const Node& node) : node_(&node) {}

  const Node& node() const { return *node_; }
  NodeKind kind() const { return node_->kind; }
  TokenRange tokens() const { return node_->tokens; }
  // That of the first token, which must exist.
  Span span() const { return tokens().front().span; }

  operator TokenRange() const { return tokens(); }

 protected:
  template <class V>
  Children<V> children() const {
    return Children<V>(*node_);
  }

  // For a child that the grammar guarantees.
  template <class V>
  V child() const {
    return children<V>().front();
  }

 private:
  const Node* node_;
};

struct Name : View<NodeKind::Name> {
  using View::View;
  Ident ident() const { return Ident(tokens().front()); }
};

struct LifetimeNode : View<NodeKind::Lifetime> {
  using View::View;
  Lifetime lifetime() const { return {span(), Ident(tokens().back())}; }
};

using Type = View<NodeKind::TypePath, NodeKind::OtherType>;

struct TypePath : View<NodeKind::TypePath> {
  using View::View;
  // The path, if it is one plain identifier: `T`, but not `::T`, `T::Item` or `T<u8>`.
  std::optional<Ident> as_ident() const;
};

struct Attribute : View<NodeKind::Attribute> {
  using View::View;
  // The `a` of `#[a(...)]`, if the path is one plain identifier.
  std::optional<Ident> path_as_ident() const;
  // The `b` of `#[a(b)]`, if there is a list, in any delimiter, and it is one identifier.
  std::optional<Ident> arguments_as_ident() const;
};

using GenericParam = View<NodeKind::LifetimeParam, NodeKind::TypeParam, NodeKind::ConstParam>;

struct LifetimeParam : View<NodeKind::LifetimeParam> {
  using View::View;
  Lifetime lifetime() const { return child<LifetimeNode>().lifetime(); }
};

struct TypeParam : View<NodeKind::TypeParam> {
  using View::View;
  Ident ident() const { return child<Name>().ident(); }
  // The attributes, the name and, if there is at least one bound, the colon and the bounds.
  TokenRange without_default() const;
};

// `<'a, T, const N: usize>`
struct Generics : View<NodeKind::Generics> {
  using View::View;
  Children<GenericParam> params() const { return children<GenericParam>(); }
  Children<LifetimeParam> lifetimes() const { return children<LifetimeParam>(); }
  Children<TypeParam> type_params() const { return children<TypeParam>(); }
};

// `for<'a>`
struct Binder : View<NodeKind::Binder> {
  using View::View;
  Children<LifetimeParam> lifetimes() const { return children<LifetimeParam>(); }
};

struct WherePredicate : View<NodeKind::LifetimePredicate, NodeKind::TypePredicate> {
  using View::View;
  bool bounds_a_lifetime() const { return kind() == NodeKind::LifetimePredicate; }
};

struct WhereClause : View<NodeKind::WhereClause> {
  using View::View;
  Children<WherePredicate> predicates() const { return children<WherePredicate>(); }
};

struct Field : View<NodeKind::Field> {
  using View::View;
  // Only a field of NamedFields has one.
  Ident ident() const { return child<Name>().ident(); }
  Type type() const { return child<Type>(); }
};

struct Fields : View<NodeKind::NamedFields, NodeKind::UnnamedFields, NodeKind::UnitFields> {
  using View::View;
  Children<Field> list() const { return children<Field>(); }
};

struct Variant : View<NodeKind::Variant> {
  using View::View;
  Ident ident() const { return child<Name>().ident(); }
  Fields fields() const { return child<Fields>(); }
};

// A struct, enum or union, from its keyword on.
struct Definition : View<NodeKind::Struct, NodeKind::Enum, NodeKind::Union> {
  using View::View;
  Ident ident() const { return child<Name>().ident(); }
  Generics generics() const { return child<Generics>(); }
  WhereClause where_clause() const { return child<WhereClause>(); }
  // Only a struct or a union has them.
  Fields fields() const { return child<Fields>(); }
  Children<Variant> variants() const { return children<Variant>(); }
};

struct DeriveInput : View<NodeKind::DeriveInput> {
  using View::View;
  Children<Attribute> attributes() const { return children<Attribute>(); }
  Definition definition() const { return child<Definition>(); }
};

}  // namespace derive
