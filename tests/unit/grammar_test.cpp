// Valid Rust that the parser must not refuse. A new rule, or a gap found in an old one, is a row.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/rust_text.h"

namespace derive::test {
namespace {

// Tries each line of `rows` in place of the `%` in `item`.
void expect_accepted(const std::string& item, const char* rows) {
  std::istringstream lines(rows);
  for (std::string row; std::getline(lines >> std::ws, row);) {
    EXPECT_THAT(expand(std::string(item).replace(item.find('%'), 1, row)),
                testing::StartsWith("unsafe impl"))
        << row;
  }
}

void expect_statements(const char* rows) { expect_accepted("struct S([u8; { % }]);", rows); }

TEST(Grammar, Definitions) {
  expect_accepted("%", R"(
    #[a] #[a::b(c)] #[doc = concat!("a")] #[unsafe(no_mangle)] pub(in crate::a) struct S;
    struct S(pub (crate::A, u8), pub(crate) (u8,), pub (), pub(self) u8, #[a] pub u8,);
    struct S<T> where T: Copy;
    struct S<> where {}
    struct S where 'static + A: B {}
    struct S<T: ?Sized + (Copy) + 'static +>;
    struct S<const N: i8 = -1, const M: u8 = { 1 }, const K: u8 = N>;
    struct S<T> where <T as A>::B: Copy, for<'a> fn(&'a T):, [T; 1]: for<'a,> A<'a>, {}
    enum E { #[a] A = 1 << 2, B(u8) = f::<u8, u8>(), C {} = -1, D() }
    struct union<auto, default> { raw: safe, gen: union, macro_rules: r#fn, r#type: dyn }
  )");
}

TEST(Grammar, Types) {
  expect_accepted("struct S(%);", R"(
    !, _, (), (u8), (u8,), [u8], [[u8; 1]; 2], *const *mut u8, &&'a mut &u8
    ::a::B::<u8>::C<>, Self, $crate::A, super::super::A, <<A as B>::C as ::D<u8>>::E, A<::B>
    A<'a, 1, -1, true, 'x', { N }, B=&'a u8, C<'a>=u8, D: E + 'a, F<u8>: G, <H>::I,>
    fn(), for<'a> unsafe extern "C" fn(#[a] x: u8, _: A<B, C>, ...) -> !, extern fn(a: ...)
    fn(A::<u8, u8>, A<B: C>, fn(u8) -> A<u8>, b: u8)
    &(dyn A + Send + 'a), Box<dyn (A) + for<'a> Fn(&'a u8) -> &'a u8 +>, dyn 'a + ::A, dyn Fn::()
    impl A + ?Sized + use<'a, T, Self>, impl use<> + AsyncFn()
    Box<A + Send>, Box<'a + A>, Box<(A) + Send>, Box<for<'a> Fn(&'a u8) + Send>
    m!(any + tokens), a::m![], m! {}
  )");
}

TEST(Grammar, Expressions) {
  expect_statements(R"(
    -!*&&mut &raw const x + &raw mut y + &raw + c"a" + b'a' + 1.5
    a = b += c <<= d >>= e || f && g == h | i ^ j & k << l >> m % n / o != p; a <= b; a < -b
    x as u8 as *const u8 <= y; x as u8 + 1; (x as u8) < y; x as A<u8> > y
    ..; a..; ..b; ..=b; a..=b; (a.., ..); for i in 0.. {} x[..][1..]; a = ..; .. ..
    f(a, b,)?.c.0.1.d::<u8>().await[0]; t.0. len(); <[u8]>::len(x); <A as B>::c::<1>()
    (); (a,); []; [a, b,]; [a; 2]; (_, [a, ..], S { b, .. }) = c
    S { #[a] a: 1, b, 0: 2, ..c }; <A>::B {}; if x == S {} else if (S {}).a {} else {}
    if let A | B = x && let C { c } = y && z {} while let Some(x) = y {}
    || 1; |a, #[b] (c, d): (u8, u8),| a; move |a||b| a | b; || -> u8 { 1 }; |_| S {}
    async {}; async move {}.await; async || 1; async move |x| x; const { 1 }; unsafe { 1 }
    'a: loop { break 'a 1; continue 'a; break; return } 'r#b: { break 'r#b } 'c: for _ in x {}
    continue < a; return <= a; break != a; a = break 'a: { 1 }; match continue {}
    while break {} return -1; f(return, break); let A = x else { return S {} };
    match x { #![a] #[b] A if let B = y => {} (a, b) => if a {} [] => m! {} - 1, _ => {}.a }
    #[a] x; f(#[a] x, &#[b] y); m!(); m![1].a; let _ = m! {} + { 1 } + match x {};
    let (union, raw, auto, default, safe, gen) = union.a(safe) + macro_rules; union!(); try!(x)
  )");
}

TEST(Grammar, ABlockEndsAStatement) {
  expect_statements(R"(
    {} [a, b] = c; if a {} (b, c); match a {} &mut b; loop {} |x: u8| x; {} <A>::b(); {} ..;
    m! {} &mut a; m! {}.a; {}?; match a {}.b() + 1; unsafe {} const {} ;;
  )");
}

TEST(Grammar, Patterns) {
  expect_accepted("struct S([u8; match x { % => 1 }]);", R"(
    | _ | a | ref mut b | mut c @ 1 | d @ (A | B) | &&mut e | -1 | "a" | true | m!()
    1..2 | -2..=-1 | 'a'...'z' | ..=u8::MAX | ..1 | <u8>::MIN.. | 1.. if a
    () | (a,) | (a, ..) | [] | [a, rest @ .., 1..] | ::A(..) | Self::B | A::<u8>::B(| a | b)
    S {} | S { a, ref mut b, #[c] d: A | B, 0: e, .. } | <A as B>::C { .. }
  )");
}

TEST(Grammar, Items) {
  expect_statements(R"(
    #![a] let x; let y: A<u8>= 1; #[a] pub(crate) struct A; enum B {} union C { a: u8 }
    const unsafe extern "C" fn f<'a, T>((a, b): (u8, u8), mut c: T) -> T where T: A {}
    async fn f(S { a }: S, &mut b: &mut u8, S::<u8, u8>(c): S) {} async unsafe fn g() {}
    const _: u8 = 1; static mut A: u8 = 1; type B<T> where T: A = T; mod m { #![a] mod n; }
    use ::{a::{self, b as _, *}, c as d,}; use a::*; use {}; extern crate self as e;
    unsafe trait A<T = u8>: B + 'a where T: C { const N: u8; type D<'a>: E where Self: 'a; }
    trait A { fn a(self); fn b(mut self: Box<Self>); fn c(&'a mut self, u8); m!(); m! {} }
    impl<T> A<T> {} impl <A as B>::C {} impl<> ::A {} impl dyn for<'a> A {} impl <for<> fn()>::A {}
    unsafe impl<const N: u8> A for [u8] where u8: B { type C<'a> = u8 where Self: 'a; }
    unsafe extern "C" { pub safe fn f(_: u8, ...); safe static A: u8; unsafe static B: u8; }
    extern {} macro_rules! m { ($a:tt) => {} } macro_rules! n ();
  )");
}

TEST(Grammar, MacroFragments) {
  expect_accepted("%", R"(
    #[«a(b)»] #[«a»(b)] #[a = «"b"»] «pub(crate)» struct S(«» «u8», «pub» (u8,), «««»»» u8);
    enum E<const N: u8 = «1 + 1»> { «» A { «» a: u8 } = «1» + «2» }
    struct S(&«'a» «dyn A + B», «m»!(), dyn «A» + ?«B» + «'a», <«A» as «B»>::C, A<«B» = u8>);
    struct S(extern «"C"» fn(«u8»), Box<«A» + Send>);
    struct S(A<«1», «{ 1 }», «-1», «(N + 1)», «f(1)», ««1» + «2»», «fn(«u8»)», B = «1»>);
  )");
  expect_statements(R"(
    «a as u8» < b; a as «u8» << 1; if «S { a }» {} «S<u8>» { a }; «Vec<u8>::new»(); «m»!()
    if «a» «{}» else «{}» unsafe «{}» «'a»: loop «{ break «'a» }» async «{}»; || -> u8 «{}»
    «{ 1 } + 1»; «{}» &mut a; «{}».a; «let a = 1» «a = 2» «let b = 1»; «a» (1, 2); «a»; «;»
    «struct A;» «m!();» #[a] «#[b] ««» fn f() {}»» «pub» fn g(«a»: «u8») where u8: «{}»
    impl «A» for «u8» { «fn f() {}» «» const A: u8 = 1; «m»!(); } use «a::b»::{«c»};
    match a { «A | B» => «{}» «S<u8>» { a } | «A»(b) | «-1»..=«2» | -«1» => «1», }
  )");
}

// The compiler applies `#[cfg]` before a derive sees the item, and is not tidy about it.
TEST(Grammar, WhatCfgLeavesBehind) {
  expect_statements(R"(
    fn f(, a: u8,,) {} let g: fn(,);
    «» let a = [«», 1, «»]; «»; f(«», «»); «» #[a] «» fn f() {} mod m { «» } «»
  )");
}

// A `$t:tt` stays joint if it was so where the macro took it from.
TEST(Grammar, StaleSpacing) {
  expect_statements(R"(
    let a:::A = 1; let b: fn() -> != f; match c { 0..=> 1 }
  )");
}

}  // namespace
}  // namespace derive::test
