// Walks reach all parsed syntax, down to the items inside an array length. They do not reach the
// arguments of macros and attributes, which stay unparsed.

#pragma once

#include <cstddef>

#include "syntax/tree.h"
#include "syntax/views.h"
#include "tokens/token_stream.h"

namespace derive {

// Shows `hooks` every lifetime, type path and binder at or below `root`.
template <class Hooks>
void walk(const Node& root, Hooks& hooks) {
  for (const Node& node : root.subtree()) {
    switch (node.kind) {
      case NodeKind::Lifetime: hooks.visit_lifetime(LifetimeNode(node).lifetime()); break;
      case NodeKind::TypePath: hooks.visit_type_path(TypePath(node)); break;
      case NodeKind::Binder: hooks.visit_binder(Binder(node)); break;
      default: break;
    }
  }
}

// A copy of `type`, with what `hook` returns for each lifetime in that lifetime's place.
template <class Hook>
TokenStream rewrite_lifetimes(Type type, const Hook& hook) {
  TokenStream copy;
  copy.append(type);
  for (const Node& node : type.node().subtree()) {
    if (node.kind != NodeKind::Lifetime) continue;
    const auto index = static_cast<std::size_t>(node.tokens.data() - type.tokens().data());
    copy.overwrite(index, hook.rewrite_lifetime(LifetimeNode(node).lifetime()));
  }
  return copy;
}

}  // namespace derive
