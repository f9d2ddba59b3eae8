#pragma once

#include <forward_list>
#include <string>
#include <string_view>
#include <utility>

namespace derive {

// Tokens only view their text. Most of it lies in the input or in a string literal; an arena owns
// the little that is put together at run time, and must outlive the tokens made from it.
// Moving an arena moves no text.
class TextArena {
 public:
  std::string_view keep(std::string text) { return texts_.emplace_front(std::move(text)); }

 private:
  std::forward_list<std::string> texts_;
};

}  // namespace derive
