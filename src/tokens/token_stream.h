#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tokens/token.h"

namespace derive {

// A growing sequence of tokens. Every `open` must have had its `close` before the stream is read.
class TokenStream {
 public:
  // Adds an identifier, a punctuation character or a literal.
  void push(const Token& token) { tokens_.push_back(token); }

  // Starts a group delimited by `(`, `[`, `{` or kInvisible.
  void open(char delimiter, Span span);
  // Ends the innermost group that is still open.
  void close();

  // Adds a copy of `tokens`, which must not lie in this stream. A last punctuation character
  // becomes Alone: the `>` of `Into<u8>= u8` must not join whatever follows the copy.
  void append(TokenRange tokens);

  // Puts `tokens` in place of as many, from `index` on. Neither side may hold a group.
  void overwrite(std::size_t index, TokenRange tokens);

  void reserve(std::size_t count) { tokens_.reserve(count); }
  bool empty() const { return tokens_.empty(); }

  operator TokenRange() const { return tokens_; }

 private:
  static constexpr std::uint32_t kNoGroup = UINT32_MAX;

  std::vector<Token> tokens_;
  // The top of a stack of indices threaded through `extent`, which an open group has no use for.
  std::uint32_t innermost_open_ = kNoGroup;
};

}  // namespace derive
