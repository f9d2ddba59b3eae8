/*
 * Grows a flat vector of tokens and matches delimiters along the way. `open` saves the index of
 * the enclosing group in the new token, and `close` restores that index before it writes the real
 * distance.
 */
#include "tokens/token_stream.h"

#include "tokens/panic.h"

namespace derive {
namespace {

char closing_delimiter(char opening) {
  switch (opening) {
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    default: return kInvisible;
  }
}

}  // namespace

void TokenStream::open(char delimiter, Span span) {
  push({.kind = TokenKind::Open, .symbol = delimiter, .span = span, .extent = innermost_open_});
  innermost_open_ = static_cast<std::uint32_t>(tokens_.size() - 1);
}

void TokenStream::close() {
  if (innermost_open_ == kNoGroup) throw Panic{"closed a group that was never opened"};
  Token& opening = tokens_[innermost_open_];
  // With the Open at index 2 and 6 tokens so far, the extent is 4, and the Close lands at index 6.
  const auto extent = static_cast<std::uint32_t>(tokens_.size() - innermost_open_);
  innermost_open_ = opening.extent;
  opening.extent = extent;
  // The new token copies the symbol and span before the vector grows, which may leave `opening`
  // dangling.
  push({.kind = TokenKind::Close,
        .symbol = closing_delimiter(opening.symbol),
        .span = opening.span});
}

void TokenStream::append(TokenRange tokens) {
  if (tokens.empty()) return;
  tokens_.insert(tokens_.end(), tokens.begin(), tokens.end());
  tokens_.back().spacing = Spacing::Alone;
}

void TokenStream::overwrite(std::size_t index, TokenRange tokens) {
  for (const Token& token : tokens) tokens_[index++] = token;
}

}  // namespace derive
