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

macro_rules! derive_on {
    ($i:item) => {
        #[derive(Debug, Trellable)]
        $i
    };
}

derive_on! { struct Whole<'a>(&'a str); }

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
    exercise!(Whole<'static> = Whole("a"), |whole| whole.0 = "b", r#"Whole("b")"#);
}
