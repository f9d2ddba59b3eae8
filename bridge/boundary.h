// The C boundary between the Rust crate and the derive. `boundary.rs` declares the same types.
//
// The input is a list of token trees in preorder. The output is a list of steps that build the
// result. Both sides know an input tree, and its span, by its place in the list.

#pragma once

#include <cstddef>
#include <cstdint>

namespace derive::boundary {

enum class TreeKind : std::uint8_t { Ident, Punct, Literal, Group };

struct InputTree {
  TreeKind kind;
  char symbol;  // Punct: the character. Group: the opening delimiter, or 0 for an invisible one.
  bool joint;   // Punct
  std::uint32_t start;  // Ident: where it starts in the text.
  std::uint32_t end;    // Ident: where it ends. Group: the first tree that lies outside it.
};

enum class StepKind : std::uint8_t {
  Copy,     // Add the input tree `tree` as it is.
  Ident,    // Add the identifier `text`, which is not raw.
  Punct,    // Add the punctuation `symbol`.
  Literal,  // Add the literal written `text`.
  Open,     // Start a group.
  Close,    // End it. `symbol` is its opening delimiter.
};

enum class SpanKind : std::uint8_t { CallSite, Input, CallSiteAtInput };

struct Step {
  StepKind kind;
  char symbol;
  bool joint;
  SpanKind span;
  std::uint32_t tree;  // The tree to copy, or the one that `span` refers to.
  const char* text;    // UTF-8, and never null.
  std::size_t text_length;
};

struct Expansion;

struct Output {
  const char* panic;  // Null, or a static message that ends in a NUL. Then the rest is null.
  const Step* steps;
  std::size_t step_count;
  Expansion* expansion;  // Owns the steps. Hand it to `trell_derive_release`.
};

// Runs the derive. The steps may point into `text`.
extern "C" Output trell_derive_expand(const InputTree* trees, std::size_t tree_count,
                                      const char* text) noexcept;

extern "C" void trell_derive_release(Expansion* expansion) noexcept;

}  // namespace derive::boundary
