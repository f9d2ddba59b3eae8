/*
 * Flattens a token stream into the records that the C boundary takes, runs the derive through it,
 * and builds a token stream from the steps that come back. A tree's number is its index on the way
 * in and out, so a copy step finds the input's own tokens again. The panic and the texts of new
 * tokens are copied before the expansion is released, so the `Crossing` does not depend on it.
 */
#include "support/host.h"

#include <cstdint>
#include <span>
#include <vector>

#include "boundary.h"

namespace derive::test {
namespace {

using boundary::InputTree;
using boundary::SpanKind;
using boundary::Step;
using boundary::StepKind;
using boundary::TreeKind;

// `trees[i]` and `records[i]` describe the same tree. Records hold offsets into `text`, not
// pointers, since it still grows while they are made.
struct Flattened {
  std::vector<TokenRange> trees;
  std::vector<InputTree> records;
  std::string text;
};

TreeKind tree_kind(const Token& token) {
  switch (token.kind) {
    case TokenKind::Ident: return TreeKind::Ident;
    case TokenKind::Punct: return TreeKind::Punct;
    case TokenKind::Literal: return TreeKind::Literal;
    default: return TreeKind::Group;
  }
}

Flattened flatten(TokenRange tokens) {
  Flattened input;
  for (const Token& token : tokens) {
    if (token.kind == TokenKind::Close) {
      // A closing token carries the number of its opening one. In `a (b c) d` the group is record
      // 1 and four records exist when it closes, so its `end` is 4, the index of `d`.
      input.records.at(token.span.tree()).end = static_cast<std::uint32_t>(input.records.size());
      continue;
    }
    const auto start = static_cast<std::uint32_t>(input.text.size());
    input.text += token.text;
    input.trees.emplace_back(&token, token.extent + 1);
    input.records.push_back({tree_kind(token), token.symbol, token.spacing == Spacing::Joint, start,
                             static_cast<std::uint32_t>(input.text.size())});
  }
  return input;
}

Span span_of(const Step& step) {
  // The call site has no tree number, so it is settled before `step.tree` is read.
  if (step.span == SpanKind::CallSite) return Span::call_site();
  const Span span = Span::of_input(step.tree);
  return step.span == SpanKind::Input ? span : span.resolved_at_call_site();
}

void take(const Step& step, const Flattened& input, Crossing& crossing) {
  TokenStream& out = crossing.output;
  const auto text = [&] { return crossing.arena.keep({step.text, step.text_length}); };
  const Spacing spacing = step.joint ? Spacing::Joint : Spacing::Alone;
  switch (step.kind) {
    case StepKind::Copy:
      for (const Token& token : input.trees.at(step.tree)) {
        out.push(token);
        crossing.copied.push(token);
      }
      break;
    case StepKind::Ident: out.push(Ident(text(), span_of(step)).token()); break;
    case StepKind::Punct:
      out.push({.symbol = step.symbol, .spacing = spacing, .span = span_of(step)});
      break;
    case StepKind::Literal:
      out.push({.kind = TokenKind::Literal, .span = span_of(step), .text = text()});
      break;
    case StepKind::Open: out.open(step.symbol, span_of(step)); break;
    case StepKind::Close: out.close(); break;
  }
}

}  // namespace

Crossing cross_boundary(TokenRange input) {
  const Flattened flat = flatten(input);
  const boundary::Output output =
      boundary::trell_derive_expand(flat.records.data(), flat.records.size(), flat.text.data());
  Crossing crossing;
  if (output.panic != nullptr) crossing.panic = output.panic;
  for (const Step& step : std::span(output.steps, output.step_count)) take(step, flat, crossing);
  boundary::trell_derive_release(output.expansion);
  return crossing;
}

}  // namespace derive::test
