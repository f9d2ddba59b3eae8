// Included by the programs beside it, and by the items that must be refused.

#[allow(unused_imports)]
use std::{
    borrow::Cow,
    cell::{Cell, RefCell},
};
use trell::Trellable;
use trell_derive::Trellable;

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
