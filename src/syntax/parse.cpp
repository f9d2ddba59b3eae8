#include "syntax/parse.h"

#include "syntax/grammar/grammar.h"
#include "syntax/parser.h"

namespace derive {

Tree parse_derive_input(TokenRange tokens) {
  Parser parser(tokens);
  grammar::derive_input(parser);
  return parser.take_tree();
}

}  // namespace derive
