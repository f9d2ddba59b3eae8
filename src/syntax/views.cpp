/*
 * Answers questions about a node from its tokens and direct children, leaving the tree as it is.
 * The identifier queries share one test, which succeeds only on a single identifier with nothing
 * after it.
 */
#include "syntax/views.h"

#include "syntax/cursor.h"

namespace derive {
namespace {

// Reads through invisible groups, so that `#[$path($argument)]` is like the attribute written out.
std::optional<Ident> lone_ident(Cursor cursor) {
  if (cursor.at_fragment() && cursor.next().at_end()) cursor = cursor.inside();
  if (!cursor.at_ident() || !cursor.next().at_end()) return std::nullopt;
  return Ident(cursor.token());
}

}  // namespace

std::optional<Ident> TypePath::as_ident() const { return lone_ident(Cursor(tokens())); }

std::optional<Ident> Attribute::path_as_ident() const {
  return lone_ident(Cursor(child<View<NodeKind::AttributePath>>().tokens()));
}

std::optional<Ident> Attribute::arguments_as_ident() const {
  const auto arguments = children<View<NodeKind::AttributeArguments>>();
  if (arguments.empty()) return std::nullopt;
  return lone_ident(Cursor(arguments.front().tokens()).inside());
}

TokenRange TypeParam::without_default() const {
  const auto bounds = children<View<NodeKind::Bounds>>();
  // A Bounds node may be empty, so its presence is not enough: `T: Copy = u8` gives `T: Copy`, but
  // `T: = u8` gives just `T`, without the colon.
  const bool has_bounds = !bounds.empty() && !bounds.front().tokens().empty();
  const TokenRange last = has_bounds ? bounds.front().tokens() : child<Name>().tokens();
  return {tokens().begin(), last.end()};
}

}  // namespace derive
