include!("fixtures.rs");

#[derive(Debug, Trellable)]
struct Owned<T: Copy = u8>(T)
where
    T: Default;

#[derive(Debug, Trellable)]
enum Borrowed<'a, T> {
    Text(Cow<'a, str>),
    Value(&'a T),
}

/// The impl's own lifetime must not shadow this binder's.
#[derive(Debug, Trellable)]
struct Binder<'a, T: for<'trell> PartialEq<&'trell str>>(&'a T, [u8; size_of::<u16>()]);

fn shorten<'a>(value: &'a Borrowed<'static, u8>) -> &'a Borrowed<'a, u8> {
    value.transform()
}

fn main() {
    exercise!(Owned = Owned(1), |owned| owned.0 += 1, "Owned(2)");
    exercise!(
        Borrowed<'static, u8> = Borrowed::Value(&1),
        |borrowed| *borrowed = Borrowed::Text(Cow::Owned("text".into())),
        r#"Text("text")"#
    );
    assert!(matches!(shorten(&Borrowed::Value(&1)), Borrowed::Value(1)));
    assert!(matches!(shorten(&Borrowed::Text("a".into())), Borrowed::Text(text) if text == "a"));

    static EMPTY: String = String::new();
    let binder = Binder(&EMPTY, [1, 2]).transform_owned();
    assert_eq!((binder.0.len(), binder.1), (0, [1, 2]));
}
