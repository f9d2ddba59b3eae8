#pragma once

#include "syntax/tree.h"
#include "syntax/views.h"
#include "tokens/token.h"
#include "tokens/token_stream.h"

namespace derive {

// One struct, enum or union with nothing after it. It views the tokens that it was made from.
class ParsedItem {
 public:
  // Throws an Error if `tokens` are anything else.
  explicit ParsedItem(TokenRange tokens);
  ParsedItem(const ParsedItem&) = delete;
  ParsedItem& operator=(const ParsedItem&) = delete;

  DeriveInput root() const { return DeriveInput(tree_.front()); }

 private:
  TokenStream tidied_;  // Stands in for the tokens, if they hold a Leftover.
  Tree tree_;
};

}  // namespace derive
