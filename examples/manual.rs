//! A type that needs `#[trell(prove_covariance_manually)]`. Remove the attribute to see why.

use trell::Trellable;
use trell_derive::Trellable;

/// How a table stores its rows.
///
/// # Safety
///
/// `Rows` must be covariant in its lifetime.
unsafe trait Row: 'static {
    type Rows<'a>;
}

// SAFETY: Shared references are covariant.
unsafe impl Row for str {
    type Rows<'a> = &'a [&'a str];
}

/// The compiler does not look behind `R::Rows<'a>`, and so takes `'a` to be invariant.
struct Table<'a, R: Row + ?Sized>(R::Rows<'a>);

// SAFETY: `Row` promises what the compiler cannot see.
unsafe impl<'a, R: Row + ?Sized> Trellable<'a> for Table<'static, R> {
    type Output = Table<'a, R>;
    trell::methods_by_cast!('a);
}

/// With the attribute, the derive relies on each field's own impl. No more `unsafe` is needed.
#[derive(Trellable)]
#[trell(prove_covariance_manually)]
struct Index<'a> {
    title: &'a str,
    words: Table<'a, str>,
}

fn main() {
    let index: Index<'static> =
        Index { title: "colours", words: Table(["red", "green"].as_slice()) };
    let index: &Index<'_> = index.transform();
    println!("{}: {}", index.title, index.words.0.join(", "));
}
