//! Custom derives for `Trellable` from the `trell` library.

mod boundary;
mod flatten;
mod rebuild;

use proc_macro::TokenStream;

/// Custom derive for `trell::Trellable`.
///
/// If your type holds a field whose type, because of its own generic parameters, keeps the compiler
/// from guaranteeing that the lifetime is covariant, the derive works only with the attribute
/// `#[trell(prove_covariance_manually)]`:
///
/// ```rust,ignore
/// #[derive(Trellable)]
/// #[trell(prove_covariance_manually)]
/// struct Index<'a>(Table<'a, str>);
/// ```
///
/// Beyond that case, if the derived code does not compile because of a lifetime error, the likely
/// cause is a lifetime that is not covariant. The type should then not implement `Trellable`, since
/// that would not be safe.
#[proc_macro_derive(Trellable, attributes(trell))]
pub fn trellable_derive(input: TokenStream) -> TokenStream {
    let input = flatten::flatten(input);
    let expansion = boundary::expand(&input.records, &input.text);
    rebuild::rebuild(expansion.steps(), &input.trees)
}
