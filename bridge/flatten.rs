//! From the compiler's token stream to a flat list.

use crate::boundary::{InputTree, TreeKind};
use proc_macro::{Delimiter, Spacing, TokenStream, TokenTree};
use std::fmt::Write;

#[derive(Default)]
pub struct Input {
    /// The compiler's own trees, in preorder, to be copied into the output.
    pub trees: Vec<TokenTree>,
    /// What the derive sees of each.
    pub records: Vec<InputTree>,
    /// The identifiers, end to end.
    pub text: String,
}

pub fn flatten(stream: TokenStream) -> Input {
    let mut input = Input::default();
    let mut current = stream.into_iter();
    let mut enclosing = Vec::new();
    loop {
        let Some(tree) = current.next() else {
            let Some((group, rest)) = enclosing.pop() else { return input };
            let group: usize = group;
            input.records[group].end = input.records.len() as u32;
            current = rest;
            continue;
        };
        let mut record =
            InputTree { kind: TreeKind::Literal, symbol: 0, joint: false, start: 0, end: 0 };
        match &tree {
            TokenTree::Ident(ident) => {
                record.kind = TreeKind::Ident;
                record.start = input.text.len() as u32;
                write!(input.text, "{ident}").unwrap();
                record.end = input.text.len() as u32;
            }
            TokenTree::Punct(punct) => {
                record.kind = TreeKind::Punct;
                record.symbol = punct.as_char() as u8;
                record.joint = matches!(punct.spacing(), Spacing::Joint);
            }
            TokenTree::Literal(_) => {}
            TokenTree::Group(group) => {
                record.kind = TreeKind::Group;
                record.symbol = match group.delimiter() {
                    Delimiter::Parenthesis => b'(',
                    Delimiter::Bracket => b'[',
                    Delimiter::Brace => b'{',
                    Delimiter::None => 0,
                };
                let rest = std::mem::replace(&mut current, group.stream().into_iter());
                enclosing.push((input.records.len(), rest));
            }
        }
        input.records.push(record);
        input.trees.push(tree);
    }
}
