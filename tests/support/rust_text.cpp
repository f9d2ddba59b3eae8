/*
 * Lexes a small part of Rust by hand, and prints tokens and spans back as text that tests can
 * compare. `lex` tries a literal, then an identifier, then a single character; its tokens view the
 * input, which has to outlive them. `normalised` and `expand` both end in `print`, so expected and
 * actual texts share one layout.
 */
#include "support/rust_text.h"

#include <cstddef>
#include <cstdint>

#include "lib.h"

namespace derive::test {
namespace {

constexpr std::string_view kOpenInvisible = "«";
constexpr std::string_view kCloseInvisible = "»";

bool is_one_of(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
bool is_digit(char c) { return is_one_of(c, "0123456789"); }
// Reads a blank past the end, so that looking ahead needs no bounds check.
char char_at(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : ' '; }

std::size_t word_end(std::string_view text, std::size_t i) {
  while (is_word_character(char_at(text, i))) ++i;
  return i;
}

// The length of the literal at the start of `text`, or 0.
std::size_t literal_length(std::string_view text) {
  // Covers the digits of a number or the prefix of a quoted literal, as the `b` in `b"x"`, and may
  // be empty.
  const std::size_t word = word_end(text, 0);
  if (is_digit(text.front())) {
    const char after_dot = char_at(text, word + 1);
    // `1.5` and a final `1.` are floats, but in `1..2` and `1.f()` the literal is just the `1`.
    const bool is_float = char_at(text, word) == '.' && (is_digit(after_dot) || after_dot == ' ');
    return is_float ? word_end(text, word + 1) : word;
  }
  // Without a closing quote `find` gives `npos`, and adding 1 wraps that to 0, which means no
  // literal.
  if (char_at(text, word) == '"') return text.find('"', word + 1) + 1;
  // `'a'` has a second quote two places on; `'a,` has not, so it starts a lifetime.
  return char_at(text, word) == '\'' && char_at(text, word + 2) == '\'' ? word + 3 : 0;
}

std::size_t ident_length(std::string_view text) {
  if (text.starts_with("$crate")) return word_end(text, 1);
  return word_end(text, text.starts_with("r#") ? 2 : 0);
}

Spacing spacing_at(std::string_view text) {
  // A `'` is joint to the name after it, but is not in the set itself, so the `&` of `&'a` stands
  // alone.
  const bool joint = text.front() == '\'' || is_one_of(char_at(text, 1), "=<>!~+-*/%^&|@.,;:#$?");
  return joint ? Spacing::Joint : Spacing::Alone;
}

std::string_view text_of(const Token& token) {
  if (token.kind == TokenKind::Ident || token.kind == TokenKind::Literal) return token.text;
  if (token.symbol != kInvisible) return {&token.symbol, 1};
  return token.kind == TokenKind::Open ? kOpenInvisible : kCloseInvisible;
}

}  // namespace

TokenStream lex(std::string_view text) {
  TokenStream tokens;
  std::uint32_t trees = 0;
  const auto next_span = [&trees] { return Span::of_input(trees++); };
  for (std::size_t length = 0; !text.empty(); text.remove_prefix(length)) {
    const char c = text.front();
    // Literals come first, since the `b` of `b"x"` and the digits of a number would also pass as
    // an identifier.
    if (length = literal_length(text); length > 0) {
      tokens.push(
          {.kind = TokenKind::Literal, .span = next_span(), .text = text.substr(0, length)});
    } else if (length = ident_length(text); length > 0) {
      tokens.push(Ident(text.substr(0, length), next_span()).token());
    } else {
      const bool invisible = text.starts_with(kOpenInvisible) || text.starts_with(kCloseInvisible);
      length = invisible ? kOpenInvisible.size() : 1;
      if (text.starts_with(kOpenInvisible) || is_one_of(c, "([{")) {
        tokens.open(invisible ? kInvisible : c, next_span());
      } else if (invisible || is_one_of(c, ")]}")) {
        tokens.close();
      } else if (!is_one_of(c, " \n")) {
        tokens.push({.symbol = c, .spacing = spacing_at(text), .span = next_span()});
      }
    }
  }
  return tokens;
}

std::string print(TokenRange tokens) {
  std::string text;
  for (const Token& token : tokens) {
    text += text_of(token);
    if (token.spacing == Spacing::Alone) text += ' ';
  }
  if (text.ends_with(' ')) text.pop_back();
  return text;
}

std::string print_spans(TokenRange tokens) {
  std::string text;
  for (const Token& token : tokens) {
    if (token.span == Span::call_site() || token.kind == TokenKind::Close) continue;
    if (!text.empty()) text += ' ';
    text += text_of(token);
    text += token.span.kind() == Span::Kind::Input ? '@' : '~';
    text += std::to_string(token.span.tree());
  }
  return text;
}

std::string normalised(std::string_view text) { return print(lex(text)); }

std::string expand(std::string_view item) {
  TextArena arena;
  // The temporary input and `arena` both last until `print` has built its own string.
  return print(trellable_derive(lex(item), arena));
}

}  // namespace derive::test
