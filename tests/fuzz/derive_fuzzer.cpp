// The whole derive, through the C boundary, on any tokens that the compiler could hand over.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "lib.h"
#include "support/host.h"
#include "support/rust_text.h"
#include "tokens/quote.h"

namespace derive::test {
namespace {

// A byte below 52 is an index into this table. Inserting a word shifts the meaning of the bytes
// after it, and with it that of saved inputs.
constexpr std::string_view kWords[] = {
    "S",        "T",           "a",      "r#T",
    "r#a",      "trell",       "_trell", "prove_covariance_manually",
    "$crate",   "_",           "Self",   "as",
    "async",    "await",       "break",  "const",
    "continue", "crate",       "dyn",    "else",
    "enum",     "extern",      "fn",     "for",
    "if",       "impl",        "in",     "let",
    "loop",     "macro_rules", "match",  "mod",
    "move",     "mut",         "pub",    "raw",
    "ref",      "return",      "safe",   "self",
    "static",   "struct",      "super",  "trait",
    "true",     "type",        "union",  "unsafe",
    "use",      "where",       "while",  "yield"};
constexpr std::string_view kPunctuation = "=<>!~+-*/%^&|@.,;:#$?'";
constexpr char kDelimiters[] = {'(', '[', '{', kInvisible};

// What goes around the fuzzer's tokens, to spare it the way to the deeper rules. Groups that are
// still open get closed before `end`.
struct Frame {
  std::string_view start;
  std::string_view end;
};

// The first input byte picks one of these. Closing bytes from the fuzzer may also end groups that
// `start` opened. The last frame leaves `(`, `[` and `{` open, which `close_all` ends before the
// `;`.
constexpr Frame kFrames[] = {
    {"", ""},
    {"#[", "struct S<'a>;"},
    {"struct S<", ">;"},
    {"struct S<'a, T> where", "{}"},
    {"#[trell(prove_covariance_manually)] enum S<'a, T> {", ""},
    {"#[trell(prove_covariance_manually)] struct S<'a, T>(", ";"},
    {"#[trell(prove_covariance_manually)] struct S<'a, T>([&'a T; {", ";"},
};

// One byte is one token, so that every mutation is still a token stream.
class Builder {
 public:
  void add_text(std::string_view text) {
    const TokenStream tokens = quote(text);
    for (const Token& token : TokenRange(tokens)) add(token);
  }

  // Bytes 0 to 51 are words, 52 to 95 are the 22 punctuation characters, each alone and joint, and
  // the rest repeat with period 8. So 54 is a lone `<`, 55 a joint one, 99 opens an invisible
  // group and 101 closes a group.
  void add_byte(std::size_t byte) {
    if (byte < std::size(kWords)) return add({.kind = TokenKind::Ident, .text = kWords[byte]});
    byte -= std::size(kWords);
    if (byte < 2 * kPunctuation.size()) {
      return add({.symbol = kPunctuation[byte / 2],
                  .spacing = byte % 2 == 0 ? Spacing::Alone : Spacing::Joint});
    }
    switch (byte % 8) {
      case 4: return add({.kind = TokenKind::Literal, .text = "1"});
      case 5:
      case 6:
      case 7: return close();
      default: return add({.kind = TokenKind::Open, .symbol = kDelimiters[byte % 8]});
    }
  }

  void close_all() {
    while (depth_ > 0) close();
  }

  TokenRange tokens() const { return tokens_; }

 private:
  // Numbers the trees anew in order of appearance, because `cross_boundary` uses the numbers as
  // indices. A closing token takes none, as it belongs to the tree that its opening token began.
  void add(Token token) {
    if (token.kind == TokenKind::Close) return close();
    token.span = Span::of_input(trees_++);
    if (token.kind != TokenKind::Open) return tokens_.push(token);
    tokens_.open(token.symbol, token.span);
    ++depth_;
  }

  void close() {
    // A close with nothing open is dropped, so the stream stays balanced whatever the bytes are.
    if (depth_ == 0) return;
    tokens_.close();
    --depth_;
  }

  TokenStream tokens_;
  std::uint32_t trees_ = 0;
  int depth_ = 0;
};

void check(TokenRange input) {
  // Aborting is what makes the fuzzer report the input and keep it.
  const auto require = [input](bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\ninput: %s\n", invariant, print(input).c_str());
    std::abort();
  };

  const Crossing crossing = cross_boundary(input);
  if (!crossing.panic.empty()) {
    // Has to return even when the panic is the expected one: the direct call below would throw it
    // again.
    return require(crossing.panic == "unions are not supported", "only a union panics");
  }

  TextArena arena;
  const TokenStream output = trellable_derive(input, arena);
  const std::string text = print(output);
  // The text alone would not show a token that kept its spelling but lost its place in the source.
  require(text == print(crossing.output) && print_spans(output) == print_spans(crossing.output),
          "the boundary changes nothing");
  if (text.starts_with(":: core :: compile_error ! { \"")) return;

  // Feeds the impl back as an item inside an array length, so that the derive's own parser has to
  // read it. The wrapping adds nesting, so an output near the limit may be refused as too deep.
  const TokenStream wrapped = quote("struct S([u8; { #output }]);", {{"output", output}});
  const std::string again = print(trellable_derive(wrapped, arena));
  require(text.starts_with("unsafe impl <") &&
              (again.starts_with("unsafe impl <") || again.find("too deeply") != std::string::npos),
          "the output is an impl that parses");
}

}  // namespace
}  // namespace derive::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using derive::test::kFrames;
  if (size == 0) return 0;
  const auto& [start, end] = kFrames[data[0] % std::size(kFrames)];
  derive::test::Builder builder;
  builder.add_text(start);
  for (const std::uint8_t byte : std::span(data + 1, size - 1)) builder.add_byte(byte);
  builder.close_all();
  builder.add_text(end);
  derive::test::check(builder.tokens());
  return 0;
}
