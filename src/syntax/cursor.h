#pragma once

#include <initializer_list>
#include <string_view>

#include "tokens/token.h"

namespace derive {

// A position among tokens. Looking ahead is moving a copy.
//
// A *fragment* is an invisible group: what `macro_rules!` made of a `$t:ty`, a `$e:expr` and so on.
// It is one unit, as in the compiler, but does not say which kind of syntax it holds.
class Cursor {
 public:
  explicit Cursor(TokenRange tokens)
      : position_(tokens.data()), end_(tokens.data() + tokens.size()) {}

  // Past the last token this is an invisible Close at the call site.
  const Token& token() const { return position_ == end_ ? kEndOfInput : *position_; }

  // Whether a keyword, a delimiter or an operator comes next. An operator also matches the start of
  // a longer one, as `>` must in `>>` and `&` in `&&`, except where that would be
  // ambiguous: `:` is not the start of `::`, nor `=` of `=>`.
  bool at(std::string_view text) const;
  bool at_any(std::initializer_list<std::string_view> texts) const;

  // The end of the input, or of the group that the cursor is in.
  bool at_end() const { return token().kind == TokenKind::Close; }
  bool at_ident() const { return token().kind == TokenKind::Ident; }
  bool at_fragment() const { return token().opens_invisible_group(); }
  // An empty `$v:vis`, or what `#[cfg]` leaves of a fragment that it removes.
  bool at_empty_fragment() const { return at_fragment() && inside().at_end(); }
  // A group with visible delimiters.
  bool at_group() const { return token().kind == TokenKind::Open && !at_fragment(); }
  // An identifier that some edition allows as a name.
  bool at_name() const;
  // `true` and `false` included.
  bool at_literal() const;
  // Written out or as a fragment.
  bool at_lifetime() const;
  bool at_block() const;

  // Moves past `text` if it comes next. Eating a delimiter moves into, or out of, its group.
  bool eat(std::string_view text);
  // Moves past one token, one lifetime or one whole group. Stays put at an end.
  void bump();
  Cursor next() const;
  // The start of the group that comes next. Fragments that only wrap another count as one.
  Cursor inside() const;

 protected:
  const Token* position() const { return position_; }
  void move_to(const Cursor& other) { position_ = other.position_; }

 private:
  static constexpr Token kEndOfInput = {.kind = TokenKind::Close};

  bool at_operator(std::string_view text) const;
  bool at_written_lifetime() const;
  // The punctuation character that `token` is joined to, if any.
  char joined_to(const Token* token) const;

  const Token* position_;
  const Token* end_;
};

}  // namespace derive
