//! From the derive's steps to the compiler's token stream.

use crate::boundary::{SpanKind, Step, StepKind};
use proc_macro::{Delimiter, Group, Ident, Punct, Spacing, Span, TokenStream, TokenTree};

pub fn rebuild(steps: &[Step], input: &[TokenTree]) -> TokenStream {
    let call_site = Span::call_site();
    let mut trees = Vec::with_capacity(steps.len());
    let mut group_starts = Vec::new();
    for step in steps {
        let mut tree = match step.kind {
            StepKind::Copy => {
                trees.push(input[step.tree as usize].clone());
                continue;
            }
            StepKind::Open => {
                group_starts.push(trees.len());
                continue;
            }
            StepKind::Close => {
                let start = group_starts.pop().expect("the steps close only what they opened");
                TokenTree::Group(Group::new(delimiter(step.symbol), trees.drain(start..).collect()))
            }
            StepKind::Ident => TokenTree::Ident(Ident::new(step.text(), call_site)),
            StepKind::Punct => {
                let spacing = if step.joint { Spacing::Joint } else { Spacing::Alone };
                TokenTree::Punct(Punct::new(step.symbol as char, spacing))
            }
            StepKind::Literal => TokenTree::Literal(step.text().parse().expect("a valid literal")),
        };
        match step.span {
            SpanKind::CallSite => {} // Where every new token starts.
            SpanKind::Input => tree.set_span(input[step.tree as usize].span()),
            SpanKind::CallSiteAtInput => {
                tree.set_span(call_site.located_at(input[step.tree as usize].span()));
            }
        }
        trees.push(tree);
    }
    trees.into_iter().collect()
}

fn delimiter(opening_symbol: u8) -> Delimiter {
    match opening_symbol {
        b'(' => Delimiter::Parenthesis,
        b'[' => Delimiter::Bracket,
        b'{' => Delimiter::Brace,
        _ => Delimiter::None,
    }
}
