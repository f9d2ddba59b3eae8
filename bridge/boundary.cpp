/*
 * Runs the derive for a caller on the far side of a C interface. `expand` rebuilds a token stream
 * from the flat list of trees, passes it to `trellable_derive` and flattens the result into steps.
 * The link between the two ends is the span: each token read carries the index of its tree, which
 * lets `write_steps` recognise input that came through unchanged and copy it. Exceptions stop at
 * `trell_derive_expand`, which turns them into messages. The steps stay valid until the caller
 * hands the expansion to `trell_derive_release`.
 */
#include "boundary.h"

#include <new>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lib.h"
#include "tokens/panic.h"

namespace derive::boundary {

// The steps hold views of text that may lie in the arena, so the two must live and die together.
struct Expansion {
  TextArena arena;
  std::vector<Step> steps;
};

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
  std::uint32_t trees_read = 0;
  for (const InputTree& tree : input.trees) {
    // The count goes up before the tree is handled, so below it is the index of the next tree.
    const Span span = Span::of_input(trees_read++);
    const Spacing spacing = tree.joint ? Spacing::Joint : Spacing::Alone;
    switch (tree.kind) {
      case TreeKind::Ident: tokens.push(Ident(input.text_of(tree), span).token()); break;
      case TreeKind::Punct:
        tokens.push({.symbol = tree.symbol, .spacing = spacing, .span = span});
        break;
      // A literal's text does not cross the boundary. The empty text marks it as the input's own,
      // which `is_from_input` relies on.
      case TreeKind::Literal: tokens.push({.kind = TokenKind::Literal, .span = span}); break;
      case TreeKind::Group:
        tokens.open(tree.symbol, span);
        group_ends.push_back(tree.end);
        break;
    }
    // One tree can end several groups. With group 0 ending at 3 and group 1 also ending at 3,
    // reading tree 2 makes the count 3 and closes both. An empty group ends right after itself, so
    // it closes in the round that opened it.
    while (!group_ends.empty() && group_ends.back() == trees_read) {
      tokens.close();
      group_ends.pop_back();
    }
  }
  return tokens;
}

// Whether `token` is the input's own, unchanged, and not just one that was given its span.
bool is_from_input(const Token& token, const Input& input) {
  if (token.span.kind() != Span::Kind::Input) return false;
  const InputTree& tree = input.trees[token.span.tree()];
  switch (tree.kind) {
    case TreeKind::Ident: return token.text == input.text_of(tree);
    case TreeKind::Punct:
      return token.is_punct(tree.symbol) && (token.spacing == Spacing::Joint) == tree.joint;
    case TreeKind::Literal: return token.kind == TokenKind::Literal && token.text.empty();
    case TreeKind::Group: return token.kind == TokenKind::Open && token.symbol == tree.symbol;
  }
  return false;
}

// Whether `steps` copy all that the input's `group` holds, and nothing else.
bool copies_contents(std::span<const Step> steps, std::uint32_t group, const Input& input) {
  std::uint32_t expected = group + 1;
  for (const Step& step : steps) {
    if (step.kind != StepKind::Copy || step.tree != expected) return false;
    const InputTree& tree = input.trees[expected];
    // A nested group that is unchanged is already a single Copy step, because inner groups close
    // first. For group 4 with end 8, holding tree 5 and a group 6 with end 8, `expected` goes 5,
    // 6, 8 and matches.
    expected = tree.kind == TreeKind::Group ? tree.end : expected + 1;
  }
  return expected == input.trees[group].end;
}

SpanKind span_kind(Span span) {
  if (span.kind() == Span::Kind::CallSite) return SpanKind::CallSite;
  return span.kind() == Span::Kind::Input ? SpanKind::Input : SpanKind::CallSiteAtInput;
}

Step step_for(StepKind kind, const Token& token) {
  return {.kind = kind,
          .symbol = token.symbol,
          .joint = token.spacing == Spacing::Joint,
          .span = span_kind(token.span),
          .tree = token.span.tree(),
          .text = token.text.empty() ? "" : token.text.data(),
          .text_length = token.text.size()};
}

// What comes from the input goes back as the compiler's own token, a whole group at once where it
// is unchanged. That keeps hygiene, literals and `$crate`, which no macro can make.
std::vector<Step> write_steps(TokenRange tokens, const Input& input) {
  struct OpenGroup {
    const Token* opening;
    std::size_t first_step;
  };
  std::vector<OpenGroup> open_groups;
  std::vector<Step> steps;
  steps.reserve(tokens.size());

  const auto add_leaf = [&](StepKind kind, const Token& token) {
    steps.push_back(step_for(is_from_input(token, input) ? StepKind::Copy : kind, token));
  };
  const auto close = [&](const OpenGroup& group) {
    const Token& opening = *group.opening;
    const auto contents = std::span(steps).subspan(group.first_step + 1);
    if (is_from_input(opening, input) && copies_contents(contents, opening.span.tree(), input)) {
      // Drops the Open step and everything after it, so that one Copy stands for the whole group.
      // `contents` views `steps` and must not be used from here on.
      steps.resize(group.first_step);
      steps.push_back(step_for(StepKind::Copy, opening));
    } else {
      steps.push_back(step_for(StepKind::Close, opening));
    }
  };

  for (const Token& token : tokens) {
    switch (token.kind) {
      case TokenKind::Ident: add_leaf(StepKind::Ident, token); break;
      case TokenKind::Punct: add_leaf(StepKind::Punct, token); break;
      case TokenKind::Literal: add_leaf(StepKind::Literal, token); break;
      case TokenKind::Open:
        open_groups.push_back({&token, steps.size()});
        steps.push_back(step_for(StepKind::Open, token));
        break;
      case TokenKind::Close:
        close(open_groups.back());
        open_groups.pop_back();
        break;
    }
  }
  return steps;
}

Output expand(const Input& input) {
  TextArena arena;
  // The token streams are temporaries that last until the end of this statement. The steps keep
  // only views of text, so the arena has to outlive them but the tokens do not.
  std::vector<Step> steps = write_steps(trellable_derive(read_tokens(input), arena), input);
  auto* expansion = new Expansion{std::move(arena), std::move(steps)};
  return {nullptr, expansion->steps.data(), expansion->steps.size(), expansion};
}

Output panicked(const char* message) { return {message, nullptr, 0, nullptr}; }

}  // namespace

// Nothing may be thrown past this function: it is `noexcept`, so an escaping exception would end
// the process.
Output trell_derive_expand(const InputTree* trees, std::size_t tree_count,
                           const char* text) noexcept {
  try {
    return expand({{trees, tree_count}, text});
  } catch (const Panic& panic) {
    return panicked(panic.message);
  } catch (const std::bad_alloc&) {
    return panicked("the derive ran out of memory");
  } catch (...) {
    return panicked("the derive broke one of its own invariants");
  }
}

void trell_derive_release(Expansion* expansion) noexcept { delete expansion; }

}  // namespace derive::boundary
