// Between Rust text and tokens, so that tests can be written as text.

#pragma once

#include <string>
#include <string_view>

#include "tokens/token.h"
#include "tokens/token_stream.h"

namespace derive::test {

// The tokens that the compiler would hand over, viewing `text`. `«` and `»` delimit an invisible
// group. Spans number the trees from 0, as the bridge does. No comments, escapes or raw strings.
TokenStream lex(std::string_view text);

// A blank follows every token but joint punctuation, so equal texts mean equal spacing.
std::string print(TokenRange tokens);

// Only the tokens that do not carry the call site: `S@1` has the span of input tree 1, and `x~1`
// stands there but resolves at the call site.
std::string print_spans(TokenRange tokens);

// `text` as `print` would lay it out.
std::string normalised(std::string_view text);

// The derive's printed output.
std::string expand(std::string_view item);

}  // namespace derive::test
