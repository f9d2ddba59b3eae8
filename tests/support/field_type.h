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
      : text_("struct S(" + std::string(type) + ");"),
        tokens_(lex(text_)),
        tree_(parse_derive_input(tokens_)) {}
  FieldType(const FieldType&) = delete;
  FieldType& operator=(const FieldType&) = delete;

  Type get() const {
    return DeriveInput(tree_.front()).definition().fields().list().front().type();
  }

 private:
  std::string text_;
  TokenStream tokens_;
  Tree tree_;
};

}  // namespace derive::test
