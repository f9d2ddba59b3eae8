// The derive from end to end. Expected texts have a blank wherever punctuation must stand alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lib.h"
#include "support/rust_text.h"
#include "tokens/panic.h"

namespace derive::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// `expected` is only a part of the output. Each test decides which: the head of the impl, the name
// of a lifetime, or the end of the printed spans.
struct Case {
  std::string_view item;
  std::string_view expected;
};

std::string manually(std::string_view item) {
  return std::string("#[trell(prove_covariance_manually)] ").append(item);
}

// Shows which output tokens point into the item, and where. Tokens with the plain call site are
// left out, so a generated name that turns up here has taken a place from the input.
std::string output_spans(std::string_view item) {
  TextArena arena;
  return print_spans(trellable_derive(lex(item), arena));
}

// With no lifetime to shorten, `Output` is `Self` and the methods hand `self` through without a
// cast. The item's own predicate stands between the `'static` bounds and the closing `Self:
// Sized`, and its trailing comma is not doubled.
TEST(Derive, WritesTheLifetimeFreeShape) {
  EXPECT_EQ(expand("struct S<T: Clone, U> where T: Default, { x: T, y: U }"), normalised(R"(
    unsafe impl<'trell, T: Clone, U> trell::Trellable<'trell> for S<T, U>
    where T: 'static, U: 'static, T: Default, Self: Sized {
        type Output = Self;
        #[inline] fn transform(&self) -> &Self::Output { self }
        #[inline] fn transform_owned(self) -> Self::Output { self }
        #[inline] unsafe fn make(this: Self::Output) -> Self { this }
        #[inline] fn transform_mut<F>(&'trell mut self, f: F)
        where F: 'static + for<'_trell> FnOnce(&'_trell mut Self::Output) { f(self) }
    })"));
}

// A lifetime without the attribute. `Self` has `'static` and `Output` has `'trell`, so returning
// `self` compiles only if the type is covariant. The assignment in the dead branch is stricter:
// behind a raw pointer the compiler accepts a subtype but does not coerce. `make` goes from the
// short lifetime to the long one, which no subtyping allows, hence the `transmute`.
// `transform_mut` casts through raw pointers, because `&mut` is invariant.
TEST(Derive, WritesTheCompilerProvenShape) {
  // The default `= u8` of `U` has to go, as an impl's parameters cannot have one, while the bound
  // `T: Clone` stays where it was.
  EXPECT_EQ(expand("enum E<'a, T: Clone, U = u8> where T: Debug { A(&'a T), B { u: U } }"),
            normalised(R"(
    unsafe impl<'trell, T: Clone, U> trell::Trellable<'trell> for E<'static, T, U>
    where T: 'static, U: 'static, T: Debug, {
        type Output = E<'trell, T, U> ;
        #[inline] fn transform(&'trell self) -> &'trell Self::Output {
            if false { let _: *const &'trell Self::Output = &raw const self; }
            self
        }
        #[inline] fn transform_owned(self) -> Self::Output { self }
        #[inline] unsafe fn make(from: Self::Output) -> Self {
            ::core::mem::transmute:: <Self::Output, Self>(from)
        }
        #[inline] fn transform_mut<F>(&'trell mut self, f: F)
        where F: 'static + for<'_trell> FnOnce(&'_trell mut Self::Output) {
            let y = unsafe { &mut *(self as *mut Self as *mut Self::Output) };
            f(y)
        }
    })"));
}

// Here `transform` transmutes, which would accept any variance, so the proof moves into checks on
// each field. They stand under `if false`: the compiler type-checks them, but they never run. `x`
// names the lifetime and has to implement the trait with the matching `Output`. `y` does not name
// it and has to be `'static`.
TEST(Derive, WritesTheManuallyProvenShapeForAStruct) {
  // The first `match` demands the trait of `x`. In the closure, `&mut T` is invariant and
  // `PhantomData<T>` fixes `T`, so `x` must have exactly the type that the trait calls `Output`; a
  // mere coercion is not enough. `require_unchanged` asks that `y`, as it stands in `Output`,
  // holds no shorter lifetime. The last `match` compares the written type `u8` with the field as
  // well. Dropping one of these checks would let the `transmute` cover a field that nothing has
  // proven.
  EXPECT_EQ(expand(manually("struct S<'a, T> where T: Clone { x: &'a T, y: u8 }")), normalised(R"(
    unsafe impl<'trell, T> trell::Trellable<'trell> for S<'static, T>
    where T: 'static, T: Clone, &'static T: trell::Trellable<'trell, Output = &'trell T> , {
        type Output = S<'trell, T> ;
        #[inline] fn transform(&'trell self) -> &'trell Self::Output {
            if false {
                #[allow(dead_code)]
                fn __trell_derive_require_trellable<'trell: 'trell, T: trell::Trellable<'trell> , >
                    (_t: *const &'trell T) {}
                match self {
                    S { x: __binding_0, y: __binding_1, } => {
                        __trell_derive_require_trellable:: <'trell, &'static T>
                            (&raw const __binding_0);
                    }
                }
                #[allow(dead_code)]
                fn __trell_derive_require_subtype<T>
                    (_: &mut T, _: ::core::marker::PhantomData<T>) {}
                #[allow(dead_code)]
                fn __trell_derive_require_unchanged<T: 'static>(_: &mut T) {}
                let _ = |output: &mut Self::Output| match output {
                    S { x: __binding_0, y: __binding_1, } => {
                        __trell_derive_require_subtype(__binding_0, ::core::marker::PhantomData::
                            < < &'static T as trell::Trellable<'trell> > ::Output>);
                        __trell_derive_require_unchanged(__binding_1);
                    }
                };
            }
            let output = unsafe {
                ::core::mem::transmute:: < &'trell Self, &'trell Self::Output>(self)
            };
            if false {
                #[allow(dead_code)]
                fn __trell_derive_require_static<'trell: 'trell, T: 'static, >
                    (_t: *const &'trell T) {}
                match output {
                    S { x: __binding_0, y: __binding_1, } => {
                        __trell_derive_require_static:: <'trell, u8>(&raw const __binding_1);
                    }
                }
            }
            output
        }
        #[inline] fn transform_owned(self) -> Self::Output {
            unsafe { ::core::mem::transmute:: <Self, Self::Output>(self) }
        }
        #[inline] unsafe fn make(from: Self::Output) -> Self {
            unsafe { ::core::mem::transmute:: <Self::Output, Self>(from) }
        }
        #[inline] fn transform_mut<F>(&'trell mut self, f: F)
        where F: 'static + for<'_trell> FnOnce(&'_trell mut Self::Output) {
            let y = unsafe { &mut *(self as *mut Self as *mut Self::Output) };
            f(y)
        }
    })"));
}

// Also the four cases of a field, and a binder that renames the generated lifetimes.
TEST(Derive, WritesTheManuallyProvenShapeForAnEnum) {
  // `&'a str` names the lifetime, `T` a type parameter, `&'a [T]` both, and `for<'trell> fn()`
  // neither. The lifetime is declared as `'r#a` but used as `'a`, and the two have to count as the
  // same.
  const std::string item = manually(R"(
    enum E<'r#a, T> { A(&'a str, T), B, C {}, D(), F { r#x: &'a [T], y: for<'trell> fn(), z: T } })");
  // A field that names a type parameter adds to the `where` clause: `T` gives `T: 'static`, once
  // for each such field besides the one from the parameter list, and `&'a [T]` gives the trait
  // bound. The other two are checked in the body alone. `B`, `C {}` and `D()` have nothing to
  // check, but need their arms to keep each `match` exhaustive. The binder in `y` takes `'trell`,
  // so the impl uses `'_trell` and the closure bound `'__trell`.
  EXPECT_EQ(expand(item), normalised(R"(
    unsafe impl<'_trell, T> trell::Trellable<'_trell> for E<'static, T>
    where T: 'static, T: 'static,
          &'static [T]: trell::Trellable<'_trell, Output = &'_trell [T]> , T: 'static, {
        type Output = E<'_trell, T> ;
        #[inline] fn transform(&'_trell self) -> &'_trell Self::Output {
            if false {
                #[allow(dead_code)]
                fn __trell_derive_require_trellable
                    <'_trell: '_trell, T: trell::Trellable<'_trell> , >(_t: *const &'_trell T) {}
                match self {
                    E::A(__binding_0, __binding_1,) => {
                        __trell_derive_require_trellable:: <'_trell, &'static str>
                            (&raw const __binding_0);
                    }
                    E::B => {} E::C {} => {} E::D() => {}
                    E::F { r#x: __binding_0, y: __binding_1, z: __binding_2, } => {
                        __trell_derive_require_trellable:: <'_trell, &'static [T]>
                            (&raw const __binding_0);
                    }
                }
                #[allow(dead_code)]
                fn __trell_derive_require_subtype<T>
                    (_: &mut T, _: ::core::marker::PhantomData<T>) {}
                #[allow(dead_code)]
                fn __trell_derive_require_unchanged<T: 'static>(_: &mut T) {}
                let _ = |output: &mut Self::Output| match output {
                    E::A(__binding_0, __binding_1,) => {
                        __trell_derive_require_subtype(__binding_0, ::core::marker::PhantomData::
                            < < &'static str as trell::Trellable<'_trell> > ::Output>);
                        __trell_derive_require_unchanged(__binding_1);
                    }
                    E::B => {} E::C {} => {} E::D() => {}
                    E::F { r#x: __binding_0, y: __binding_1, z: __binding_2, } => {
                        __trell_derive_require_subtype(__binding_0, ::core::marker::PhantomData::
                            < < &'static [T] as trell::Trellable<'_trell> > ::Output>);
                        __trell_derive_require_unchanged(__binding_1);
                        __trell_derive_require_unchanged(__binding_2);
                    }
                };
            }
            let output = unsafe {
                ::core::mem::transmute:: < &'_trell Self, &'_trell Self::Output>(self)
            };
            if false {
                #[allow(dead_code)]
                fn __trell_derive_require_static<'_trell: '_trell, T: 'static, >
                    (_t: *const &'_trell T) {}
                match output {
                    E::A(__binding_0, __binding_1,) => {
                        __trell_derive_require_static:: <'_trell, T>(&raw const __binding_1);
                    }
                    E::B => {} E::C {} => {} E::D() => {}
                    E::F { r#x: __binding_0, y: __binding_1, z: __binding_2, } => {
                        __trell_derive_require_static:: <'_trell, for<'trell> fn()>
                            (&raw const __binding_1);
                        __trell_derive_require_static:: <'_trell, T>(&raw const __binding_2);
                    }
                }
            }
            output
        }
        #[inline] fn transform_owned(self) -> Self::Output {
            unsafe { ::core::mem::transmute:: <Self, Self::Output>(self) }
        }
        #[inline] unsafe fn make(from: Self::Output) -> Self {
            unsafe { ::core::mem::transmute:: <Self::Output, Self>(from) }
        }
        #[inline] fn transform_mut<F>(&'_trell mut self, f: F)
        where F: 'static + for<'__trell> FnOnce(&'__trell mut Self::Output) {
            let y = unsafe { &mut *(self as *mut Self as *mut Self::Output) };
            f(y)
        }
    })"));
}

TEST(Derive, ProvesManuallyOnlyForTheExactAttributeOnTheItem) {
  // The names of the checking functions start with `__trell_derive_`, and the other two shapes
  // have no such functions, so finding that text tells the shapes apart. `%` stands for the
  // argument and must occur in the item, since its position goes straight to `replace`.
  const auto proves_manually = [](std::string item) {
    item.replace(item.find('%'), 1, "prove_covariance_manually");
    return expand(item).find("__trell_derive_") != std::string::npos;
  };
  // Any visible delimiter will do, other attributes may stand around it, and invisible groups
  // around the path or the argument are looked through.
  for (const std::string attributes :
       {"#[trell(%)]", "#[trell[%]]", "#[trell{%}]", "#[trell(other)] #[trell] #[trell(%)] #[a]",
        "#[«trell(%)»]", "#[«trell»(««%»»)]"}) {
    EXPECT_TRUE(proves_manually(attributes + "struct S<'a>;")) << attributes;
  }
  // The argument has to be the one token in the group, with no comma and no further delimiters. A
  // raw identifier, a longer path or a leading `::` makes it another attribute, and one inside
  // another attribute's value does not count.
  for (const std::string attributes :
       {"#[trell = %]", "#[trell()] #[%]", "#[trell(%,)]", "#[trell(% other)]", "#[trell((%))]",
        "#[trell(r#%)]", "#[r#trell(%)]", "#[::trell(%)]", "#[trell::a(%)]", "#[other(%)]",
        "#[a = { #[trell(%)] 1 }]"}) {
    EXPECT_FALSE(proves_manually(attributes + "struct S<'a>;")) << attributes;
  }
  // On a field or a variant the attribute has no effect. On the item it has none either if there
  // is no lifetime, which gives the lifetime-free shape, or if there are two, which gives the
  // error.
  for (const char* item : {"struct S<'a>(#[trell(%)] u8);", "enum E<'a> { #[trell(%)] A }",
                           "#[trell(%)] struct S;", "#[trell(%)] struct S<'a, 'b>;"}) {
    EXPECT_FALSE(proves_manually(item)) << item;
  }
}

TEST(Derive, CarriesOnlyTypeParametersAndTypePredicatesIntoTheHead) {
  // Lifetime and const parameters leave the impl's list together with their attributes, while type
  // parameters keep theirs. A declared lifetime comes back as `'static` in the type's arguments,
  // but a const parameter does not come back. Predicates on lifetimes are dropped. `Self: Sized`
  // closes the clause just for items without a lifetime. The blank in `S< >` matters: without it
  // the `<` would be read as joint.
  const Case cases[] = {
      {"struct S;", "<'trell, > trell::Trellable<'trell> for S< > where Self: Sized"},
      {"struct S<const N: usize = 3>();",
       "<'trell, > trell::Trellable<'trell> for S< > where Self: Sized"},
      {"struct S<#[a] 'a: 'static, const N: usize> where 'a: 'a, {}",
       "<'trell, > trell::Trellable<'trell> for S<'static, > where"},
      {"struct r#S<#[a] r#T:, 'a, U: = u8>(T) where;",
       "<'trell, #[a] r#T, U> trell::Trellable<'trell> for r#S<'static, r#T, U> "
       "where r#T: 'static, U: 'static,"},
      {"struct S<'a, T> where T: 'a, 'a: 'b, for<'x> &'x T: Copy +, u8: {}",
       "<'trell, T> trell::Trellable<'trell> for S<'static, T> "
       "where T: 'static, T: 'a, for<'x> &'x T: Copy + , u8: ,"},
      // Punctuation stays joint inside a copy, but not at its end.
      {"struct S<T: Into<Vec<u8>>= u8>(T) where T: From<u8>;",
       "<'trell, T: Into<Vec<u8>> > trell::Trellable<'trell> for S<T> "
       "where T: 'static, T: From<u8> , Self: Sized"},
      {"#[«a»] «» struct S<«'a», T: «$crate::P»> where «'a»: «'a», «Vec<T>»: «P» {}",
       "<'trell, T: «$crate::P»> trell::Trellable<'trell> for S<'static, T> "
       "where T: 'static, «Vec<T>»: «P»,"},
      // What `#[cfg]` left of an element would not parse if it were copied, except in a macro.
      {"struct S where fn(, u8, , [u8; { «» f(«», 1) }]): A<m!(,)> {}",
       "<'trell, > trell::Trellable<'trell> for S< > "
       "where fn(u8, [u8; { f(1) }]): A<m!(,)> , Self: Sized"},
      {"#[a] «#[b] pub struct S<'a>;»",
       "<'trell, > trell::Trellable<'trell> for S<'static, > where"},
  };
  for (const auto& [item, head] : cases) {
    // The final ` {` pins the end of the head. Without it a predicate too many at the end of the
    // clause would go unnoticed.
    EXPECT_THAT(expand(item), StartsWith("unsafe impl " + normalised(head) + " {")) << item;
  }
}

// `name` is the impl's lifetime, and the closure bound in `transform_mut` takes the same name with
// one more underscore, so both have to be free.
TEST(Derive, KeepsItsLifetimesApartFromThoseOfBinders) {
  // The item's own `'trell` does not count, since the impl replaces it, nor does a binder in a
  // discriminant. A binder in a default or in a const parameter's type does, even though neither
  // is copied. A lone `'_trell` leads to `'__trell` and not back to `'trell`, and binders up to
  // `'__trell` lead to three underscores.
  const Case cases[] = {
      {"struct S<'trell>(&'trell u8);", "trell"},
      {"struct S(for<'trell> fn());", "_trell"},
      {"struct S<T: for<'trell> A>;", "_trell"},
      {"struct S<T = for<'trell> fn()>;", "_trell"},
      {"struct S<const N: for<'trell> fn()>;", "_trell"},
      {"struct S<'a> where for<'_trell> u8: A {}", "__trell"},
      {"enum E<T: for<'trell> A> where T: for<'_trell> A { A(for<'__trell> fn(), u8) }",
       "___trell"},
      {"enum E { A = size_of::<for<'trell> fn()>() }", "trell"},
  };
  for (const auto& [item, name] : cases) {
    const std::string output = expand(item);
    // The blank and comma after the name make the match exact, and the quote before it rules out
    // further underscores.
    EXPECT_THAT(output, StartsWith("unsafe impl < '" + std::string(name) + " ,")) << item;
    EXPECT_THAT(output, HasSubstr("for < '_" + std::string(name) + " > FnOnce")) << item;
  }
}

TEST(Derive, KeepsTheSpansOfWhatItCopiesAndOfNothingElse) {
  // The trees are `struct` 0, `S` 1, `<` 2, `T` 3, `:` 4, `A` 5, `>` 6, `where` 7, `T` 8, `:` 9
  // and `B` 10. The output has the parameter with its bound, then `S<T>`, then `T: 'static` made
  // from the parameter, and last the copied predicate. The `'static` itself has the call site and
  // is not printed.
  EXPECT_EQ(output_spans("struct S<T: A> where T: B {}"), "T@3 :@4 A@5 S@1 T@3 T@3 T@8 :@9 B@10");
  // `S` and `T` come twice more than the head needs because of `type Output`. The field's type
  // leaves no trace, as this shape does not mention it.
  EXPECT_EQ(output_spans("struct S<'a, T>(&'a T);"), "T@6 S@1 T@6 T@6 S@1 T@6");
  // A binding stands at the first token of its field, here the `pub`.
  EXPECT_EQ(output_spans(manually("enum E<'a> { A { pub x: &'a u8 } }")),
            "E@6 E@6 "
            "E@6 A@12 x@15 __binding_0~14 &@17 u8@20 __binding_0~14 "
            "E@6 A@12 x@15 __binding_0~14 __binding_0~14 &@17 u8@20 "
            "E@6 A@12 x@15 __binding_0~14");
}

TEST(Derive, ReportsSeveralLifetimesAtTheOpeningAngle) {
  for (const char* item : {"struct S<'a, 'b>(&'a u8, &'b u8);", "enum E<'a, T, 'b, 'c> {}"}) {
    EXPECT_EQ(expand(item), normalised(R"(::core::compile_error! {
        "derive(Trellable) cannot have multiple lifetime parameters" })"));
    // In both items the `<` is tree 2. The whole macro call takes its span, down to the braces and
    // the message, so that the compiler points there whichever token it reports.
    EXPECT_EQ(output_spans(item),
              R"(:@2 :@2 core@2 :@2 :@2 compile_error@2 !@2 {@2 )"
              R"("derive(Trellable) cannot have multiple lifetime parameters"@2)");
  }
}

TEST(Derive, ReportsBadInputAtTheOffendingToken) {
  // Where a token is wrong, the number is that token's. Where one is missing, the group that ended
  // too early gets the blame: in `struct S { x: }` the braces are tree 2, although the colon is
  // tree 4. The last row shows that a union is parsed before it is refused, so a malformed one
  // gives an error and not a panic.
  const Case cases[] = {
      {"fn f() {}", R"("expected `struct`, `enum` or `union`"@0)"},
      {"struct fn;", R"("expected an identifier"@1)"},
      {"struct S { x: 1 }", R"("expected a type"@5)"},
      {"struct S { x: }", R"("expected a type"@2)"},
      {"struct S('a);", R"("expected a type"@3)"},
      {"struct S(u8 u8);", R"~("expected `)`"@4)~"},
      {"struct S(«u8 u8»);", R"("expected the end of the macro fragment"@5)"},
      {"struct S([u8; 1 + ,]);", R"("expected an expression"@8)"},
      {"struct S([u8; { a b }]);", R"("expected `;`"@8)"},
      {"struct S; struct T;", R"("expected the end of the item"@3)"},
      {"union U { x }", R"("expected `:`"@2)"},
  };
  for (const auto& [item, message_and_span] : cases) {
    // Closing delimiters are not printed, so the message is the last token of the output and its
    // span ends the text.
    EXPECT_THAT(output_spans(item), testing::EndsWith(std::string(message_and_span))) << item;
  }
  // Here the input ends outside any group, so the case checks the message alone and no span.
  EXPECT_EQ(expand("struct S"),
            normalised(R"(::core::compile_error! { "expected fields or `;`" })"));
}

// Two lifetimes would give an error on a struct, but on a union the panic comes first. Called
// directly the derive throws it; across the C boundary it arrives as a message.
TEST(Derive, PanicsOnAUnionWhateverItsLifetimes) {
  EXPECT_THROW(expand("union U { x: u8 }"), Panic);
  EXPECT_THROW(expand("union U<'a, 'b> { x: &'a u8, y: &'b u8 }"), Panic);
}

}  // namespace
}  // namespace derive::test
