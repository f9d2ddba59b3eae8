/*
 * Turns an error into tokens that make the compiler report it at the error's span.
 */
#include "syntax/error.h"

#include "tokens/quote.h"

namespace derive {

TokenStream to_compile_error(const Error& error, TextArena& arena) {
  // Only quotes are added, nothing is escaped: a `"` inside the message would end the literal
  // early.
  const Token message = {.kind = TokenKind::Literal,
                         .span = error.span,
                         .text = arena.keep('"' + error.message + '"')};
  return quote("::core::compile_error! { #message }", {{"message", {&message, 1}}}, error.span);
}

}  // namespace derive
