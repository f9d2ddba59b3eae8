#pragma once

#include <string>
#include <string_view>

#include "support/rust_text.h"
#include "syntax/parse.h"
#include "syntax/views.h"

namespace derive::test {

// A parsed type, with the text, tokens and tree that it views. Its first token is input tree 3.
class FieldType {
 public:
  explicit FieldType(std::string_view type)
      : text_("struct S(" + std::string(type) + ");"), tokens_(lex(text_)), item_(tokens_) {}

  Type get() const { return item_.root().definition().fields().list().front().type(); }

 private:
  std::string text_;
  TokenStream tokens_;
  ParsedItem item_;
};

}  // namespace derive::test
