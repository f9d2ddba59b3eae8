include!("fixtures.rs");

#[derive(Debug, Trellable)]
#[trell(prove_covariance_manually)]
struct Index<'a, K: Key + ?Sized> {
    map: Map<'a, K>,
    size: u8,
}

#[derive(Debug, Trellable)]
#[trell(prove_covariance_manually)]
enum List<'a> {
    End,
    Link(Option<Map<'a, str>>, Option<Box<List<'a>>>),
}

/// Covariant types that the proof must go on accepting.
#[derive(Trellable)]
#[trell(prove_covariance_manually)]
pub enum Accepted<'a, T> {
    Borrowed(&'a str, Cow<'a, str>, &'a [&'a str], &'a T),
    Owned { output: T, list: Vec<T> },
    Uninhabited(std::convert::Infallible, &'a u8),
    Objects(&'a dyn Send, Box<dyn Send>, Cell<&'static dyn Send>, &'a RefCell<dyn Send>),
    Configured(fn(u8, u16)),
    Empty {},
}

#[derive(Trellable)]
#[trell(prove_covariance_manually)]
struct WithDrop<'a>(Plain<&'a u8>);

impl Drop for WithDrop<'_> {
    fn drop(&mut self) {
        assert_eq!(*self.0 .0, 1);
    }
}

fn main() {
    exercise!(
        Index<'static, str> = Index { map: Map("abc"), size: 2 },
        |index| index.map.0 = &index.map.0[..index.size.into()],
        r#"Index { map: "ab", size: 2 }"#
    );
    exercise!(
        List<'static> = List::Link(None, Some(Box::new(List::End))),
        |list| {
            if let List::Link(map, Some(_)) = list {
                *map = Some(Map("a"));
            }
        },
        r#"Link(Some("a"), Some(End))"#
    );
    drop(WithDrop(Plain(&1)).transform_owned());
}
