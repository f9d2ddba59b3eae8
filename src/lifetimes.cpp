/*
 * Builds lifetimes at the call site and swaps one lifetime for another within a type.
 * `replace_lifetime` leaves the traversal to `rewrite_lifetimes`, which asks `ReplaceLifetime`
 * what to put for each lifetime it meets.
 */
#include "lifetimes.h"

#include "syntax/walk.h"
#include "tokens/panic.h"

namespace derive {
namespace {

bool is_identifier(std::string_view text) {
  // An empty name fails here, which also makes `front` valid to call.
  if (text.empty() || (text.front() >= '0' && text.front() <= '9')) return false;
  for (const char c : text) {
    if (!is_word_character(c)) return false;
  }
  return true;
}

struct ReplaceLifetime {
  // Only a reference, so the rewriter must not outlive the call that made it.
  const Ident& old_lifetime_ident;
  Lifetime new_lifetime;

  Lifetime rewrite_lifetime(const Lifetime& lifetime) const {
    return lifetime.is_named(old_lifetime_ident) ? new_lifetime : lifetime;
  }
};

}  // namespace

Ident ignored_lifetime_ident() { return {"_does_not_matter", Span::call_site()}; }

Lifetime custom_lt(std::string_view text) {
  if (!text.starts_with('\'')) throw Panic{"a lifetime must start with an apostrophe"};
  const Ident ident(text.substr(1), Span::call_site());
  // Checked without `r#`, because `#` is no word character and would fail a raw name.
  if (!is_identifier(ident.unraw().text())) throw Panic{"a lifetime must have a valid name"};
  return {Span::call_site(), ident};
}

Lifetime static_lt() { return custom_lt("'static"); }

TokenStream replace_lifetime(const Ident& old_lifetime_ident, Type ty, Lifetime new_lifetime) {
  return rewrite_lifetimes(ty, ReplaceLifetime{old_lifetime_ident, new_lifetime});
}

}  // namespace derive
