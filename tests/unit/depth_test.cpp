// A stack overflow would kill the compiler with no diagnostic. A parser that backtracked would not
// finish even the shallow cases.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "support/host.h"
#include "support/rust_text.h"
#include "syntax/parser.h"

namespace derive::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// A field type: `frame` with its `%` standing for `layer` nested in itself around `core`.
struct Nest {
  std::string_view frame;
  std::string_view layer;
  std::string_view core;
};

constexpr std::string_view kBlock = "[&'a T; { % }]";

constexpr Nest kNests[] = {
    {"%", "&'a %", "T"},
    {"%", "A<%>", "&'a T"},
    {"%", "(%,)", "&'a T"},
    {"%", "[%; 1]", "T"},
    {"%", "fn() -> %", "T"},
    {"%", "fn(%)", "T"},
    {"%", "dyn Fn(%)", "T"},
    {"%", "<% as A>::B", "T"},
    {"%", "<T as %>::B", "A"},
    {"%", "«%»", "&'a T"},
    {"%", "A<«%»>", "&'a T"},
    {"%", "A<«f::<%>() + 1»>", "T"},
    {"%", "A<{ 1 as % }>", "T"},
    {"%", "[u8; { struct S(%); 1 }]", "T"},
    {"dyn %", "(%)", "A"},
    {"dyn %", "A<B: %>", "C"},
    {"dyn %", "for<U: %> A", "B"},
    {"A<%>", "-N::<%>", "1"},
    {"m!(%)", "(%)", "'a"},
    {kBlock, "-%", "1"},
    {kBlock, "(%)", "1"},
    {kBlock, "{ % }", "1"},
    {kBlock, "|x| %", "1"},
    {kBlock, "a = %", "1"},
    {kBlock, "return %", "1"},
    {kBlock, ".. %", "1"},
    {kBlock, "%.f()", "a"},
    {kBlock, "a.f(%)", "1"},
    {kBlock, "S { a: % }", "1"},
    {kBlock, "if a {} else %", "{}"},
    {kBlock, "if % {}", "a"},
    {kBlock, "match a { _ => % }", "1"},
    {kBlock, "let a = b else { % };", ""},
    {kBlock, "#[a = %] 1", "1"},
    {kBlock, "«% + 1»", "1"},
    {kBlock, "«a < f(%)»", "1"},
    {kBlock, "«#[a] %»", "fn f() {}"},
    {kBlock, "fn f() { % }", ""},
    {kBlock, "mod m { % }", ""},
    {"[u8; { use %; }]", "a::{%}", "b"},
    {"[u8; { let %; }]", "Some(%)", "a"},
    {"[u8; { let %; }]", "a @ %", "_"},
    {"[u8; { let %; }]", "& %", "_"},
    {"[u8; { let %; }]", "S { a: % }", "_"},
};

std::string item_for(const Nest& nest, int depth) {
  const std::size_t hole = nest.layer.find('%');
  std::string type;
  for (int i = 0; i < depth; ++i) type += nest.layer.substr(0, hole);
  type += nest.core;
  for (int i = 0; i < depth; ++i) type += nest.layer.substr(hole + 1);
  return "#[trell(prove_covariance_manually)] struct S<'a, T>(" +
         std::string(nest.frame).replace(nest.frame.find('%'), 1, type) + ");";
}

// The start of the output, made through the C boundary on the stack of a spawned Rust thread.
std::string expand_on_small_stack(std::string text) {
  const auto work = [](void* argument) -> void* {
    std::string& item = *static_cast<std::string*>(argument);
    const Crossing crossing = cross_boundary(lex(item));
    item = print(crossing.output).substr(0, 80);
    return nullptr;
  };
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, std::size_t{2} << 20);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, work, &text) == 0) pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  return text;
}

const auto kExpanded = StartsWith("unsafe impl");
const auto kTooDeep = HasSubstr("the item is nested too deeply");

class Depth : public testing::TestWithParam<Nest> {};

TEST_P(Depth, ExpandsAt200AndSurvives100000) {
  SCOPED_TRACE(GetParam().layer);
  EXPECT_THAT(expand_on_small_stack(item_for(GetParam(), 200)), kExpanded);
  EXPECT_THAT(expand_on_small_stack(item_for(GetParam(), 100'000)),
              testing::AnyOf(kExpanded, kTooDeep));
}

INSTANTIATE_TEST_SUITE_P(EveryConstruct, Depth, testing::ValuesIn(kNests));

// The bounds of the manually proven shape wrap the type once more, and must not trip the limit.
TEST(DepthLimit, AnItemJustInsideItExpands) {
  const Nest references = {"%", "&'a %", "T"};
  EXPECT_THAT(expand_on_small_stack(item_for(references, kMaxNesting - 1)), kExpanded);
  EXPECT_THAT(expand_on_small_stack(item_for(references, kMaxNesting)), kTooDeep);
}

}  // namespace
}  // namespace derive::test
