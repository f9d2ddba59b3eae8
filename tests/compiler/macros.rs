include!("fixtures.rs");

trait Marker {}
impl Marker for u8 {}

macro_rules! define {
    ($(#[$m:meta])* $v:vis $name:ident, $l:lifetime, $t:ty, $e:expr, $p:path) => {
        #[derive(Debug, Trellable)]
        $(#[$m])*
        $v struct $name<$l, T: $p + $crate::Marker>
        where
            $l: $l,
            [T; $e]: $p,
        {
            $v text: $t,
            $v values: &$l [T; $e],
        }
    };
}

define!(#[repr(C)] Private, 'a, Cow<'a, str>, 1 + 1, Copy);
define!(pub(crate) Public, 'b, &'b str, 1, ::std::marker::Send);

define!(#[trell(prove_covariance_manually)] Manual, 'c, Map<'c, str>, 2, Copy);

macro_rules! derive_on {
    ($i:item) => {
        #[derive(Debug, Trellable)]
        $i
    };
}

derive_on! { struct Whole<'a>(&'a str); }

macro_rules! with_item_in_length {
    ($i:item) => {
        #[derive(Trellable)]
        #[trell(prove_covariance_manually)]
        pub struct Emptied<'a>(pub &'a [u8; { $i 1 }]);
    };
}

with_item_in_length! { #[cfg(any())] fn removed() {} }

fn main() {
    exercise!(
        Private<'static, u8> = Private { text: "a".into(), values: &[1, 2] },
        |private| private.text.to_mut().push(char::from(b'a' + private.values[0])),
        r#"Private { text: "ab", values: [1, 2] }"#
    );
    exercise!(
        Public<'static, u8> = Public { text: "ab", values: &[1] },
        |public| public.text = &public.text[public.values.len()..],
        r#"Public { text: "b", values: [1] }"#
    );
    exercise!(
        Manual<'static, u8> = Manual { text: Map("ab"), values: &[1, 2] },
        |manual| manual.text.0 = &manual.text.0[..manual.values[0].into()],
        r#"Manual { text: "a", values: [1, 2] }"#
    );
    exercise!(Whole<'static> = Whole("a"), |whole| whole.0 = "b", r#"Whole("b")"#);
}
