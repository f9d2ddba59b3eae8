/*
 * Answers what comes next among the tokens and moves past it. The lookahead methods change nothing
 * and try things out on copies, while `eat` and `bump` move the cursor itself. Operators arrive as
 * single characters with a spacing, so `at_operator` has to decide where one ends.
 */
#include "syntax/cursor.h"

namespace derive {
namespace {

// Keywords of every edition. `async`, `await`, `dyn`, `gen` and `try` are names in the older ones,
// and tokens do not tell their edition, so the grammar knows those by what follows them.
constexpr std::string_view kReservedWords[] = {
    "_",        "Self",   "abstract", "as",     "become",   "box",    "break", "const",
    "continue", "crate",  "do",       "else",   "enum",     "extern", "false", "final",
    "fn",       "for",    "if",       "impl",   "in",       "let",    "loop",  "macro",
    "match",    "mod",    "move",     "mut",    "override", "priv",   "pub",   "ref",
    "return",   "self",   "static",   "struct", "super",    "trait",  "true",  "type",
    "typeof",   "unsafe", "unsized",  "use",    "virtual",  "where",  "while", "yield"};

// `::`, `==`, `=>`, `..`, `...` and `..=`
bool is_never_split(char left, char right) {
  switch (left) {
    case ':': return right == ':';
    case '=': return right == '=' || right == '>';
    case '.': return right == '.' || right == '=';
    default: return false;
  }
}

}  // namespace

bool Cursor::at(std::string_view text) const {
  const Token& first = token();
  if (first.kind == TokenKind::Ident) return first.text == text;
  // `text` must not be empty. A delimiter is settled by its one character, and only punctuation
  // has to look further.
  if (first.symbol != text.front()) return false;
  return first.kind != TokenKind::Punct || at_operator(text);
}

bool Cursor::at_any(std::initializer_list<std::string_view> texts) const {
  for (const std::string_view text : texts) {
    if (at(text)) return true;
  }
  return false;
}

bool Cursor::at_name() const {
  if (!at_ident()) return false;
  for (const std::string_view word : kReservedWords) {
    if (position_->text == word) return false;
  }
  return true;
}

bool Cursor::at_literal() const {
  return token().kind == TokenKind::Literal || at("true") || at("false");
}

bool Cursor::at_lifetime() const {
  if (!at_fragment()) return at_written_lifetime();
  const Cursor contents = inside();
  return contents.at_written_lifetime() && contents.next().at_end();
}

bool Cursor::at_block() const {
  if (!at_fragment()) return at("{");
  const Cursor contents = inside();
  return contents.at("{") && contents.next().at_end();
}

bool Cursor::eat(std::string_view text) {
  if (!at(text)) return false;
  // An identifier is one token whatever its length, but an operator is one token for each
  // character, so `::` moves by two.
  position_ += at_ident() ? 1 : text.size();
  return true;
}

void Cursor::bump() {
  if (at_end()) return;
  // A written lifetime is an apostrophe and an identifier, hence two tokens. For a group, the
  // extent carries the cursor beyond its Close.
  position_ += at_written_lifetime() ? 2 : position_->extent + 1;
}

Cursor Cursor::next() const {
  Cursor ahead = *this;
  ahead.bump();
  return ahead;
}

Cursor Cursor::inside() const {
  Cursor contents = *this;
  do {
    // Goes one level deeper as long as the contents are a single fragment and nothing else. A
    // fragment followed by more tokens is left for the caller to see.
    ++contents.position_;
  } while (contents.at_fragment() && contents.next().at_end());
  return contents;
}

bool Cursor::at_operator(std::string_view text) const {
  const Token* last = position_;
  for (const char symbol : text.substr(1)) {
    if (joined_to(last++) != symbol) return false;
  }
  const char following = joined_to(last);
  // At the start of `>>`, `>` matches, as the pair is not in the table. At the start of a plain
  // `::`, `:` does not.
  if (!is_never_split(last->symbol, following)) return true;
  // A `$t:tt` keeps the spacing of where it came from, so `x $t ::A` can arrive as `x:::A`. Then
  // the next character starts a `::` or a `=>` of its own.
  const char beyond = joined_to(last + 1);
  // In `:::A`, `:` matches because two more colons follow, and after it `::` matches. `last + 1`
  // is a real token here, since the pair was only found with a character following.
  return (following == ':' && beyond == ':') || (following == '=' && beyond == '>');
}

bool Cursor::at_written_lifetime() const {
  // The test against the end must come before the next token is read.
  return token().is_punct('\'') && position_->spacing == Spacing::Joint && position_ + 1 != end_ &&
         position_[1].kind == TokenKind::Ident;
}

char Cursor::joined_to(const Token* token) const {
  const Token* following = token + 1;
  const bool joined =
      token->spacing == Spacing::Joint && following != end_ && following->kind == TokenKind::Punct;
  return joined ? following->symbol : '\0';
}

}  // namespace derive
