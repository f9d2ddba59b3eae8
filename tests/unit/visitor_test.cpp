#include "visitor.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "support/field_type.h"

namespace derive::test {
namespace {

// As a field of `struct S<'a, T>`.
CheckResult check(std::string_view type) {
  return check_type_for_parameters(Ident("a", Span::call_site()), {"T"}, FieldType(type).get());
}

TEST(Visitor, FindsTheLifetimeWhereverItIsParsed) {
  for (const char* type :
       {"&'a u8", "&'r#a u8", "&«'a» u8", "Cow<«'a», str>", "Option<fn(&'a ())>", "Box<dyn A + 'a>",
        "Box<dyn Fn() -> &'a u8>", "<u8 as A<'a>>::B", "impl use<'a>", "for<'a> fn()",
        "for<'b: 'a> fn()", "A<B<'a> = u8>", "[u8; f::<'a>()]", "[u8; 'a: { 1 }]",
        "[u8; loop { break 'a }]", "[u8; { impl A { fn f(&'a self); } }]",
        "[u8; { fn f() where 'b: 'a; }]", "[u8; #[doc = f::<'a>()] 1]"}) {
    EXPECT_TRUE(check(type).uses_lifetime) << type;
  }
  for (const char* type : {"&u8", "&'ab a", "&'A u8", "&'static u8", "m!(&'a u8)", "[u8; f('a')]",
                           "[u8; m!['a]]", "[u8; #[b('a)] 1]"}) {
    EXPECT_FALSE(check(type).uses_lifetime) << type;
  }
}

TEST(Visitor, FindsATypeParameterOnlyWhereItIsAType) {
  for (const char* type : {"T",
                           "r#T",
                           "«T»",
                           "&'a T",
                           "Option<Box<T>>",
                           "<T as Iterator>::Item",
                           "<T>::Item",
                           "(u8, *const [T])",
                           "fn(x: T)",
                           "dyn Fn() -> T",
                           "A<Item = T>",
                           "A<Item: B<T>>",
                           "A<«T»>",
                           "[u8; size_of::<T>()]",
                           "[u8; 1 as T]",
                           "[u8; <T>::N]",
                           "[u8; x.f::<T>()]",
                           "A<{ let x: T; 1 }>",
                           "A<«size_of::<T>()»>",
                           "[u8; «A<T>::new»()]",
                           "[u8; |x: T| 1]",
                           "[u8; { struct B(T); 1 }]",
                           "[u8; match 1 { A::<T>::B => 1 }]"}) {
    EXPECT_TRUE(check(type).uses_type_params) << type;
  }
  for (const char* type : {"U",
                           "T::Item",
                           "::T",
                           "self::T",
                           "<X>::T",
                           "T<u8>",
                           "T!()",
                           "m!(T)",
                           "dyn T",
                           "Box<T + Send>",
                           "fn(T: u8)",
                           "A<T = u8>",
                           "A<T: B>",
                           "<u8 as T>::B",
                           "[u8; T]",
                           "[u8; «T»]",
                           "[u8; T::N]",
                           "A<{ T }>",
                           "A<«T - 1»>",
                           "[u8; a < T && T > b]",
                           "[u8; «a < T || T > ::b»]",
                           "[u8; T { T }.T]",
                           "[u8; { let T(T) = T; }]",
                           "[u8; { impl T for u8 {} }]"}) {
    EXPECT_FALSE(check(type).uses_type_params) << type;
  }
}

TEST(Visitor, CountsTheUnderscoresThatBindersDemand) {
  const struct {
    std::string_view type;
    std::size_t count;
  } cases[] = {
      {"for<'trell> fn()", 1},
      {"for<'r#trell> fn()", 1},
      {"for<«'trell»> fn()", 1},
      {"for<'__trell, '_trell> fn()", 3},
      {"Box<dyn A<B: for<'_trell> C>>", 2},
      {"[u8; for<'trell> || 1]", 1},
      {"for<'atrell, '_a_trell, 'trell_, 'trells, 'Trell, '__> fn()", 0},
      {"for<'b: 'trell> fn(&'trell u8)", 0},
      {"[u8; { fn f<'trell>(); }]", 0},
      {"m!(for<'trell> fn())", 0},
  };
  for (const auto& [type, count] : cases) EXPECT_EQ(check(type).underscore_count, count) << type;
}

}  // namespace
}  // namespace derive::test
