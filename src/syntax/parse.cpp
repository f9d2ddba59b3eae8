#include "syntax/parse.h"

#include "syntax/grammar/grammar.h"
#include "syntax/parser.h"

namespace derive {
namespace {

Tree parse(TokenRange tokens) {
  Parser parser(tokens);
  grammar::derive_input(parser);
  return parser.take_tree();
}

// Unlike `append`, this takes a run that starts or ends inside a group.
void replay(const Token* from, const Token* to, TokenStream& out) {
  for (const Token& token : TokenRange(from, to)) {
    switch (token.kind) {
      case TokenKind::Open: out.open(token.symbol, token.span); break;
      case TokenKind::Close: out.close(); break;
      default: out.push(token);
    }
  }
}

}  // namespace

// The compiler cannot read its own leftovers: it refuses a stray comma, and crashes on an emptied
// `$i:item`. Parsing again without them keeps it true that printing a node is copying its tokens.
ParsedItem::ParsedItem(TokenRange tokens) : tree_(parse(tokens)) {
  const Token* kept = tokens.data();
  for (const Node& node : tree_) {
    if (node.kind != NodeKind::Leftover) continue;
    replay(kept, node.tokens.data(), tidied_);
    kept = node.tokens.data() + node.tokens.size();
  }
  if (tidied_.empty()) return;
  replay(kept, tokens.data() + tokens.size(), tidied_);
  tree_ = parse(tidied_);
}

}  // namespace derive
