#pragma once

#include <string>

#include "tokens/text_arena.h"
#include "tokens/token.h"
#include "tokens/token_stream.h"

namespace derive {

// A mistake in the user's item. The parser throws one.
struct Error {
  Span span;
  std::string message;  // Holds nothing that a string literal would have to escape.
};

// `::core::compile_error! { "message" }`, with every token at the error's span.
TokenStream to_compile_error(const Error& error, TextArena& arena);

}  // namespace derive
