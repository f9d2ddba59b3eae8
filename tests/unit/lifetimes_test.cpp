#include "lifetimes.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/field_type.h"
#include "support/rust_text.h"
#include "tokens/panic.h"

namespace derive::test {
namespace {

TokenStream with_static_for_a(const FieldType& type) {
  return replace_lifetime(Ident("a", Span::call_site()), type.get(), static_lt());
}

TEST(Lifetimes, ReplacesEveryParsedLifetimeOfThatNameAndNothingElse) {
  const struct {
    std::string_view type;
    std::string_view expected;
  } cases[] = {
      {"&'a mut Vec<(Cow<'a, a>, Box<dyn A + 'a>, &T)>",
       "&'static mut Vec<(Cow<'static, a>, Box<dyn A + 'static>, &T)>"},
      {"A<'ab, 'a_, 'A, 'r#a, 'r#b>", "A<'ab, 'a_, 'A, 'static, 'r#b>"},
      {"for<'a> fn(&'a u8)", "for<'static> fn(&'static u8)"},
      {"<&'a T as A<'a>>::B", "<&'static T as A<'static>>::B"},
      {"(m!('a), &'a u8, [u8; #[b('a)] 'a'])", "(m!('a), &'static u8, [u8; #[b('a)] 'a'])"},
      {"[u8; { 'a: loop { break 'a 4 } }]", "[u8; { 'static: loop { break 'static 4 } }]"},
      {"«&«'a» A<«&'a u8»>»", "«&«'static» A<«&'static u8»>»"},
  };
  for (const auto& [type, expected] : cases) {
    EXPECT_EQ(print(with_static_for_a(FieldType(type))), normalised(expected));
  }
}

TEST(Lifetimes, AReplacementBringsItsOwnSpans) {
  EXPECT_EQ(print_spans(with_static_for_a(FieldType("&'a [&'b T]"))), "&@3 [@6 &@7 '@8 b@9 T@10");
}

TEST(Lifetimes, AnInvalidTextPanics) {
  for (const char* text : {"a", "'", "'r#", "'1a", "'a b"}) {
    EXPECT_THROW(custom_lt(text), Panic) << text;
  }
}

}  // namespace
}  // namespace derive::test
