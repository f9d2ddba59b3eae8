//! A type that borrows from a buffer, kept in one value together with that buffer.

use std::borrow::Cow;
use trell::Trellable;
use trell_derive::Trellable;

#[derive(Debug, Trellable)]
struct Setting<'a> {
    key: &'a str,
    value: Cow<'a, str>,
}

/// The `'static` is a placeholder for "as long as the buffer", which Rust has no way to write.
struct Loaded {
    setting: Setting<'static>,
    _buffer: String,
}

impl Loaded {
    fn parse(buffer: String) -> Option<Self> {
        let (key, value) = buffer.split_once('=')?;
        // SAFETY: The text stays where it is when the `String` moves, the buffer is dropped after
        // the setting, and the setting is only ever lent out for as long as `self`.
        let setting = unsafe { Setting::make(Setting { key, value: value.into() }) };
        Some(Self { setting, _buffer: buffer })
    }

    fn get(&self) -> &Setting<'_> {
        self.setting.transform()
    }
}

fn main() {
    let mut loaded = Loaded::parse(String::from("greeting=hello")).expect("there is an `=`");
    println!("{} is {}", loaded.get().key, loaded.get().value);

    loaded.setting.transform_mut(|setting| setting.value.to_mut().push_str(", world"));
    println!("{} is {}", loaded.get().key, loaded.get().value);
}
