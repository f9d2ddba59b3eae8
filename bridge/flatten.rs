//! From the compiler's token stream to a flat list. A loop, so that depth costs no stack.

use crate::boundary::{InputTree, TreeKind};
use proc_macro::{Delimiter, Spacing, TokenStream, TokenTree};
use std::fmt::Write;
use std::mem;

#[derive(Default)]
pub struct Input {
    /// The compiler's own trees, in preorder, for the output to copy.
    pub trees: Vec<TokenTree>,
    /// What the derive sees of each.
    pub records: Vec<InputTree>,
    /// The identifiers, end to end.
    pub text: String,
}

pub fn flatten(stream: TokenStream) -> Input {
    let mut input = Input::default();
    let mut siblings = stream.into_iter();
    let mut open_groups = Vec::new();
    loop {
        while let Some(tree) = siblings.next() {
            if let TokenTree::Group(group) = &tree {
                let rest = mem::replace(&mut siblings, group.stream().into_iter());
                open_groups.push((input.records.len(), rest));
            }
            input.records.push(record(&tree, &mut input.text));
            input.trees.push(tree);
        }
        let Some((group, rest)) = open_groups.pop() else { return input };
        input.records[group].end = input.records.len() as u32;
        siblings = rest;
    }
}

fn record(tree: &TokenTree, text: &mut String) -> InputTree {
    let start = text.len() as u32;
    let (kind, symbol, joint) = match tree {
        TokenTree::Ident(ident) => {
            write!(text, "{ident}").expect("a string takes any text");
            (TreeKind::Ident, 0, false)
        }
        TokenTree::Punct(punct) => {
            (TreeKind::Punct, punct.as_char() as u8, matches!(punct.spacing(), Spacing::Joint))
        }
        TokenTree::Literal(_) => (TreeKind::Literal, 0, false),
        TokenTree::Group(group) => (TreeKind::Group, opening_symbol(group.delimiter()), false),
    };
    InputTree { kind, symbol, joint, start, end: text.len() as u32 }
}

fn opening_symbol(delimiter: Delimiter) -> u8 {
    match delimiter {
        Delimiter::Parenthesis => b'(',
        Delimiter::Bracket => b'[',
        Delimiter::Brace => b'{',
        Delimiter::None => 0,
    }
}
