#include "boundary.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lib.h"
#include "tokens/panic.h"

struct Expansion {
  derive::TextArena arena;
  std::vector<Step> steps;
};

namespace derive {
namespace {

struct Input {
  std::span<const InputTree> trees;
  const char* text;

  std::string_view text_of(const InputTree& ident) const {
    return {text + ident.start, text + ident.end};
  }
};

TokenStream read_tokens(const Input& input) {
  TokenStream tokens;
  std::vector<std::uint32_t> group_ends;
  for (std::uint32_t index = 0; index < input.trees.size();) {
    const InputTree& tree = input.trees[index];
    const Span span = Span::of_input(index++);
    switch (tree.kind) {
      case TreeKind::Ident: tokens.push(Ident(input.text_of(tree), span).token()); break;
      case TreeKind::Punct:
        tokens.push({.symbol = tree.symbol,
                     .spacing = tree.joint ? Spacing::Joint : Spacing::Alone,
                     .span = span});
        break;
      case TreeKind::Literal: tokens.push({.kind = TokenKind::Literal, .span = span}); break;
      case TreeKind::Group:
        tokens.open(tree.symbol, span);
        group_ends.push_back(tree.end);
        break;
    }
    for (; !group_ends.empty() && group_ends.back() == index; group_ends.pop_back()) tokens.close();
  }
  return tokens;
}

// Whether `token` is the input's own, and not just one that was given its span. Of a group, this
// tells only of the delimiters.
bool is_from_input(const Token& token, const Input& input) {
  if (token.span.kind() != Span::Kind::Input) return false;
  const InputTree& tree = input.trees[token.span.tree()];
  switch (token.kind) {
    case TokenKind::Ident: return tree.kind == TreeKind::Ident && token.text == input.text_of(tree);
    case TokenKind::Punct:
      return tree.kind == TreeKind::Punct && token.symbol == tree.symbol &&
             (token.spacing == Spacing::Joint) == tree.joint;
    case TokenKind::Literal: return token.text.empty();
    default: return tree.kind == TreeKind::Group && token.symbol == tree.symbol;
  }
}

// Whether `steps` copy the contents of the input's group `group`, all of them and nothing else.
bool copy_contents_of(std::uint32_t group, std::span<const Step> steps, const Input& input) {
  std::uint32_t expected = group + 1;
  for (const Step& step : steps) {
    if (step.kind != StepKind::Copy || step.tree != expected) return false;
    const InputTree& tree = input.trees[expected];
    expected = tree.kind == TreeKind::Group ? tree.end : expected + 1;
  }
  return expected == input.trees[group].end;
}

Step step_for(StepKind kind, const Token& token) {
  return {.kind = kind,
          .symbol = token.symbol,
          .joint = token.spacing == Spacing::Joint,
          .span = static_cast<SpanKind>(token.span.kind()),
          .tree = token.span.tree(),
          .text = token.text.data(),
          .text_length = token.text.size()};
}

std::vector<Step> write_steps(TokenRange tokens, const Input& input) {
  std::vector<Step> steps;
  std::vector<std::pair<const Token*, std::size_t>> open_groups;
  for (const Token& token : tokens) {
    if (token.kind == TokenKind::Open) {
      open_groups.emplace_back(&token, steps.size());
      steps.push_back(step_for(StepKind::Open, token));
    } else if (token.kind == TokenKind::Close) {
      const auto [opening, first_step] = open_groups.back();
      open_groups.pop_back();
      if (is_from_input(*opening, input) &&
          copy_contents_of(opening->span.tree(), std::span(steps).subspan(first_step + 1), input)) {
        steps.resize(first_step);
        steps.push_back(step_for(StepKind::Copy, *opening));
      } else {
        steps.push_back(step_for(StepKind::Close, *opening));
      }
    } else if (is_from_input(token, input)) {
      steps.push_back(step_for(StepKind::Copy, token));
    } else {
      steps.push_back(step_for(token.kind == TokenKind::Ident   ? StepKind::Ident
                               : token.kind == TokenKind::Punct ? StepKind::Punct
                                                                : StepKind::Literal,
                               token));
    }
  }
  return steps;
}

Output expand(const Input& input) {
  Expansion result;
  result.steps = write_steps(trellable_derive(read_tokens(input), result.arena), input);
  auto* expansion = new Expansion(std::move(result));
  return {nullptr, expansion->steps.data(), expansion->steps.size(), expansion};
}

Output panic(const char* message) { return {message, nullptr, 0, nullptr}; }

}  // namespace
}  // namespace derive

Output trell_derive_expand(const InputTree* trees, std::size_t tree_count,
                           const char* text) noexcept {
  try {
    return derive::expand({{trees, tree_count}, text});
  } catch (const derive::Panic& panic) {
    return derive::panic(panic.message);
  } catch (...) {
    return derive::panic("the derive ran out of memory or broke one of its own invariants");
  }
}

void trell_derive_release(Expansion* expansion) noexcept { delete expansion; }
