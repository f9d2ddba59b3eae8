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

}  // namespace derive
