// Making and replacing lifetimes.

#pragma once

#include <string_view>

#include "syntax/views.h"
#include "tokens/token.h"
#include "tokens/token_stream.h"

namespace derive {

// Stands in where a lifetime's name is required and none of the item's is meant.
Ident ignored_lifetime_ident();

// The lifetime written `text`, apostrophe included, at the call site. It views `text`.
Lifetime custom_lt(std::string_view text);

Lifetime static_lt();

// A copy of `ty` with `new_lifetime` for every lifetime of the old name, which comes without `r#`.
// Scopes play no part, and the arguments of macros stay as they are.
TokenStream replace_lifetime(const Ident& old_lifetime_ident, Type ty, Lifetime new_lifetime);

}  // namespace derive
