// Plays the Rust crate's part, so that the C boundary runs under the sanitizers and the fuzzer.

#pragma once

#include <string>

#include "tokens/text_arena.h"
#include "tokens/token.h"
#include "tokens/token_stream.h"

namespace derive::test {

struct Crossing {
  std::string panic;  // Empty if there was none.
  TokenStream output;
  TokenStream copied;  // The part of `output` that went back as the input's own trees.
  TextArena arena;
};

// The spans of `input` must number its trees, as those of `lex` do.
Crossing cross_boundary(TokenRange input);

}  // namespace derive::test
