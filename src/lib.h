#pragma once

#include "tokens/text_arena.h"
#include "tokens/token.h"
#include "tokens/token_stream.h"

namespace derive {

// `#[derive(Trellable)]`: takes the tokens of an item, and returns an impl or a `compile_error!`.
// Throws a Panic for a union. The result views the text of `input` and of `arena`.
//
// Calls share nothing, so any number may run at once.
TokenStream trellable_derive(TokenRange input, TextArena& arena);

}  // namespace derive
