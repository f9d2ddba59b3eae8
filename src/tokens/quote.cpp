/*
 * Turns Rust text into tokens in one pass from left to right, eating the text from the front.
 * `quote` makes a stream of its own and hands it to `quote_into`, which copies holes in whole and
 * leaves the matching of delimiters to the stream. The stream is the only state that lasts between
 * calls.
 */
#include "tokens/quote.h"

#include <cstddef>

#include "tokens/panic.h"

namespace derive {
namespace {

// Removes the word at the start of `text`, and returns it.
std::string_view take_word(std::string_view& text) {
  std::size_t length = 0;
  while (length < text.size() && is_word_character(text[length])) ++length;
  const std::string_view word(text.data(), length);
  text.remove_prefix(length);
  return word;
}

TokenRange find_hole(Holes holes, std::string_view name) {
  for (const Hole& hole : holes) {
    if (hole.name == name) return hole.tokens;
  }
  throw Panic{"a quoted text names a hole that it was not given"};
}

Spacing spacing_before(char symbol, char next) {
  // Looks one character ahead: in `::a` the first colon sees another and is Joint, while the
  // second sees `a` and is Alone.
  const bool joint = symbol == '\'' || (symbol == ':' && next == ':') ||
                     ((symbol == '-' || symbol == '=') && next == '>');
  return joint ? Spacing::Joint : Spacing::Alone;
}

}  // namespace

TokenStream quote(std::string_view rust, Holes holes, Span span) {
  // Room for the usual case, a hole used once, so that a large one is copied only once.
  std::size_t estimate = rust.size();
  for (const Hole& hole : holes) estimate += hole.tokens.size();
  TokenStream out;
  // A character of the text gives at most one token of its own, so the estimate falls short only
  // when a hole is used more than once.
  out.reserve(estimate);
  quote_into(out, rust, holes, span);
  return out;
}

void quote_into(TokenStream& out, std::string_view rust, Holes holes, Span span) {
  while (!rust.empty()) {
    const char symbol = rust.front();
    if (is_word_character(symbol)) {
      out.push(Ident(take_word(rust), span).token());
      continue;
    }
    rust.remove_prefix(1);
    if (symbol == ' ' || symbol == '\n') continue;

    // A space stands for the end of the text, since it pairs with no symbol.
    const char next = rust.empty() ? ' ' : rust.front();
    if (symbol == '(' || symbol == '[' || symbol == '{') {
      out.open(symbol, span);
    } else if (symbol == ')' || symbol == ']' || symbol == '}') {
      out.close();
    } else if (symbol == '#' && is_word_character(next)) {
      // The `#` is already gone, so `#lt self` yields the name `lt` and leaves ` self`. In
      // `#[inline]` no word follows, and the `#` becomes punctuation.
      out.append(find_hole(holes, take_word(rust)));
    } else {
      out.push({.symbol = symbol, .spacing = spacing_before(symbol, next), .span = span});
    }
  }
}

}  // namespace derive
