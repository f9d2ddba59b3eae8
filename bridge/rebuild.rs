//! From the derive's steps to the compiler's token stream.

use crate::boundary::{SpanKind, Step, StepKind};
use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

pub fn rebuild(steps: &[Step], input: &[TokenTree]) -> TokenStream {
    let mut current: Vec<TokenTree> = Vec::new();
    let mut enclosing = Vec::new();
    for step in steps {
        let mut tree = match step.kind {
            StepKind::Copy => {
                current.push(input[step.tree as usize].clone());
                continue;
            }
            StepKind::Open => {
                enclosing.push(std::mem::take(&mut current));
                continue;
            }
            StepKind::Ident => TokenTree::Ident(Ident::new(step.text(), Span::call_site())),
            StepKind::Punct => {
                let spacing = if step.joint { Spacing::Joint } else { Spacing::Alone };
                TokenTree::Punct(Punct::new(step.symbol as char, spacing))
            }
            StepKind::Literal => TokenTree::Literal(step.text().parse::<Literal>().unwrap()),
            StepKind::Close => {
                let contents = std::mem::replace(&mut current, enclosing.pop().unwrap());
                let delimiter = match step.symbol {
                    b'(' => Delimiter::Parenthesis,
                    b'[' => Delimiter::Bracket,
                    b'{' => Delimiter::Brace,
                    _ => Delimiter::None,
                };
                TokenTree::Group(Group::new(delimiter, contents.into_iter().collect()))
            }
        };
        match step.span {
            SpanKind::CallSite => {}
            SpanKind::Input => tree.set_span(input[step.tree as usize].span()),
            SpanKind::CallSiteAtInput => {
                tree.set_span(Span::call_site().located_at(input[step.tree as usize].span()))
            }
        }
        current.push(tree);
    }
    current.into_iter().collect()
}
