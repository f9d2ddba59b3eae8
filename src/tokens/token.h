#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace derive {

// Where a token stands and how its name resolves. Only the compiler knows what that means; here a
// span just names the call site or one of the input's token trees, by its number.
class Span {
 public:
  enum class Kind : std::uint8_t { CallSite, Input, CallSiteAtInput };

  static constexpr Span call_site() { return {Kind::CallSite, 0}; }
  static constexpr Span of_input(std::uint32_t tree) { return {Kind::Input, tree}; }

  // The same position, with names resolved as at the call site.
  constexpr Span resolved_at_call_site() const {
    return kind() == Kind::Input ? Span(Kind::CallSiteAtInput, tree()) : *this;
  }

  constexpr Kind kind() const { return static_cast<Kind>(bits_ % 4); }
  constexpr std::uint32_t tree() const { return bits_ / 4; }

  constexpr bool operator==(const Span&) const = default;

 private:
  constexpr Span(Kind kind, std::uint32_t tree)
      : bits_(tree * 4 + static_cast<std::uint32_t>(kind)) {}

  std::uint32_t bits_;
};

enum class TokenKind : std::uint8_t { Ident, Punct, Literal, Open, Close };

// Whether the next punctuation continues this one, as the second `:` of `::` does the first.
enum class Spacing : std::uint8_t { Alone, Joint };

// The delimiter of the groups in which `macro_rules!` wraps fragments such as `$t:ty`.
inline constexpr char kInvisible = '\0';

// A group is an Open token, its contents and a Close token, so that no work on tokens recurses.
struct Token {
  TokenKind kind = TokenKind::Punct;
  // Punct, Open, Close: the character as written, or kInvisible.
  char symbol = kInvisible;
  Spacing spacing = Spacing::Alone;
  Span span = Span::call_site();
  // Open: how far ahead its Close is. A distance, so that a copied group is still correct.
  std::uint32_t extent = 0;
  // Ident, Literal: the text as written. Nothing reads an input literal, so its text may be empty.
  std::string_view text = {};

  bool is_punct(char c) const { return kind == TokenKind::Punct && symbol == c; }
  bool opens_invisible_group() const { return kind == TokenKind::Open && symbol == kInvisible; }
};

// A run of whole token trees: it never holds one end of a group without the other.
using TokenRange = std::span<const Token>;

class Ident {
 public:
  Ident(std::string_view text, Span span)
      : token_{.kind = TokenKind::Ident, .span = span, .text = text} {}
  explicit Ident(const Token& token) : token_(token) {}

  std::string_view text() const { return token_.text; }
  const Token& token() const { return token_; }

  // `r#type` without its `r#`.
  Ident unraw() const { return {text().substr(text().starts_with("r#") ? 2 : 0), token_.span}; }

  operator TokenRange() const { return {&token_, 1}; }

 private:
  Token token_;
};

// `'a`: an apostrophe joined to an identifier.
class Lifetime {
 public:
  Lifetime(Span apostrophe, const Ident& ident)
      : tokens_{Token{.symbol = '\'', .spacing = Spacing::Joint, .span = apostrophe},
                ident.token()} {}

  Ident ident() const { return Ident(tokens_[1]); }
  // `'a` and `'r#a` are both named `a`.
  bool is_named(const Ident& name) const { return ident().unraw().text() == name.text(); }

  operator TokenRange() const { return tokens_; }

 private:
  std::array<Token, 2> tokens_;
};

// The characters of the names that we make ourselves, which are all ASCII.
constexpr bool is_word_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace derive
