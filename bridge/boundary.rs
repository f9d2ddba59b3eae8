//! The Rust side of `boundary.h`, which documents these types.

use std::ffi::{c_char, c_void, CStr};
use std::marker::PhantomData;
use std::{slice, str};

#[repr(u8)]
pub enum TreeKind {
    Ident,
    Punct,
    Literal,
    Group,
}

#[repr(C)]
pub struct InputTree {
    pub kind: TreeKind,
    pub symbol: u8,
    pub joint: bool,
    pub start: u32,
    pub end: u32,
}

#[allow(dead_code)] // Only the C++ side makes these.
#[repr(u8)]
pub enum StepKind {
    Copy,
    Ident,
    Punct,
    Literal,
    Open,
    Close,
}

#[allow(dead_code)] // Only the C++ side makes these.
#[repr(u8)]
pub enum SpanKind {
    CallSite,
    Input,
    CallSiteAtInput,
}

#[repr(C)]
pub struct Step {
    pub kind: StepKind,
    pub symbol: u8,
    pub joint: bool,
    pub span: SpanKind,
    pub tree: u32,
    text: *const u8,
    text_length: usize,
}

#[repr(C)]
struct Output {
    panic: *const c_char,
    steps: *const Step,
    step_count: usize,
    expansion: *mut c_void,
}

extern "C" {
    fn trell_derive_expand(trees: *const InputTree, tree_count: usize, text: *const u8) -> Output;
    fn trell_derive_release(expansion: *mut c_void);
}

/// The steps that build the derive's output. They may point into the input's text.
pub struct Expansion<'text>(Output, PhantomData<&'text str>);

/// Runs the derive, and raises its panic if it has one.
pub fn expand<'text>(trees: &[InputTree], text: &'text str) -> Expansion<'text> {
    // SAFETY: `flatten` made `trees`, so their ranges lie within `trees` and `text`. The callee
    // only reads them, and lets no exception out.
    let output = unsafe { trell_derive_expand(trees.as_ptr(), trees.len(), text.as_ptr()) };
    if !output.panic.is_null() {
        // SAFETY: A panic's message is a static string that ends in a NUL.
        let message = unsafe { CStr::from_ptr(output.panic) };
        panic!("{}", message.to_string_lossy());
    }
    Expansion(output, PhantomData)
}

impl Expansion<'_> {
    pub fn steps(&self) -> &[Step] {
        // SAFETY: The output is never empty, so this is a real array. It lives until `drop`.
        unsafe { slice::from_raw_parts(self.0.steps, self.0.step_count) }
    }
}

impl Drop for Expansion<'_> {
    fn drop(&mut self) {
        // SAFETY: The pointer came from `trell_derive_expand`, and is released only here.
        unsafe { trell_derive_release(self.0.expansion) }
    }
}

impl Step {
    pub fn text(&self) -> &str {
        // SAFETY: The text is UTF-8 and not null. It lies in a literal, in the input's text or in
        // the expansion, and all three live as long as the `Expansion` that lends this step.
        unsafe { str::from_utf8_unchecked(slice::from_raw_parts(self.text, self.text_length)) }
    }
}
