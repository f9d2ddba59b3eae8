// Included by the programs beside it, and by the items that must be refused.

#[allow(unused_imports)]
use std::{
    borrow::Cow,
    cell::{Cell, RefCell},
};
use trell::Trellable;
use trell_derive::Trellable;

#[allow(dead_code)]
#[derive(Debug, Trellable)]
struct Plain<T>(T);

trait Key: 'static {
    type Store<'a>: std::fmt::Debug;
}

impl Key for str {
    type Store<'a> = &'a str;
}

/// The compiler takes a projection to be invariant, so only its impl says that this is covariant.
#[allow(dead_code)]
struct Map<'a, K: Key + ?Sized>(K::Store<'a>);

// SAFETY: The only `Store` is covariant.
unsafe impl<'a, K: Key + ?Sized> Trellable<'a> for Map<'static, K> {
    type Output = Map<'a, K>;
    trell::methods_by_cast!('a);
}

impl<K: Key + ?Sized> std::fmt::Debug for Map<'_, K> {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        self.0.fmt(f)
    }
}

/// Takes a value through all four methods. The closure must leave it printing as `$changed`.
macro_rules! exercise {
    ($type:ty = $value:expr, $change:expr, $changed:expr) => {{
        let mut value: $type = $value;
        value.transform_mut($change);
        assert_eq!(format!("{:?}", value.transform()), $changed);
        // SAFETY: The value was `'static` to begin with.
        let remade = unsafe { <$type>::make(value.transform_owned()) };
        assert_eq!(format!("{remade:?}"), $changed);
    }};
}
