#pragma once

#include <initializer_list>
#include <string_view>

#include "tokens/token.h"
#include "tokens/token_stream.h"

namespace derive {

// What `#name` stands for in a quoted text.
struct Hole {
  std::string_view name;
  TokenRange tokens;
};

using Holes = std::initializer_list<Hole>;

// Turns Rust text into tokens, with each `#name` replaced by a copy of that hole's tokens:
//
//     quote("#[inline] fn get(&#lt self)", {{"lt", lifetime}})
//
// The text's own tokens carry `span`. `::`, `->`, `=>` and lifetimes are joint; all other
// punctuation stands alone, however it is written. The text holds no literals or comments, and must
// outlive the tokens.
TokenStream quote(std::string_view rust, Holes holes = {}, Span span = Span::call_site());

// The same, added to the end of `out`. A group that one call opens, a later call may close.
void quote_into(TokenStream& out, std::string_view rust, Holes holes = {},
                Span span = Span::call_site());

}  // namespace derive
