// The grammar of stable Rust, as far as it can stand inside a struct, an enum or a union. Through
// array lengths, that is nearly all of it.
//
// The compiler has parsed these tokens before us, so refusing valid code is the fault to avoid. The
// rules are lenient wherever strictness would change no node.
//
// This header holds the rules that one topic lends to another.

#pragma once

#include <cstdint>

#include "syntax/cursor.h"
#include "syntax/parser.h"

namespace derive::grammar {

// attributes.cpp
void outer_attributes(Parser& p);
void inner_attributes(Parser& p);
bool at_visibility(const Cursor& c);
void visibility(Parser& p);

// paths.cpp

// How a segment may take generic arguments. Each style allows those of the style before it too.
enum class PathStyle : std::uint8_t {
  Value,    // `f::<T>`, since a bare `<` compares.
  Pattern,  // `S<T>`
  Type,     // `Fn(T) -> U`
};

void name(Parser& p);
bool at_path(const Cursor& c);
void path(Parser& p, PathStyle style);
bool at_segment(const Cursor& c);
void segment(Parser& p);
bool at_macro_arguments(const Cursor& c);
bool eat_macro_arguments(Parser& p);
void generic_arguments(Parser& p);
void const_argument(Parser& p);

// types.cpp
void type(Parser& p);
void type_without_bounds(Parser& p);
bool eat_abi(Parser& p);
void parameters(Parser& p);

// generics.cpp
bool at_lone_lifetime(const Cursor& c);
void lifetime(Parser& p);
bool at_generic_parameters(const Cursor& c);
void generics(Parser& p);
void optional_binder(Parser& p);
bool at_bound(const Cursor& c);
void bounds(Parser& p);
void optional_bounds(Parser& p);
void where_clause(Parser& p);

// patterns.cpp
void pattern(Parser& p);
void single_pattern(Parser& p);

// expressions.cpp

// Where an expression stands, which decides where it stops.
enum class Position : std::uint8_t {
  Value,
  Condition,  // Before a block, so `S {` starts no struct: `if x == S {}`.
  MatchArm,   // A leading block is the whole expression: `_ => {} (a, b) => {}`.
  Statement,  // The same, and so is a leading `m! {}`.
};

// Only the very start of a statement or an arm is special.
constexpr Position after_start(Position position) {
  return position == Position::Condition ? position : Position::Value;
}

// Whether a `;` or a `,` has to follow an expression.
enum class Ending : std::uint8_t {
  Open,      // It has to: `f()`.
  Complete,  // It need not: `if a {}`.
  Unknown,   // A fragment, which may be a whole `$s:stmt` or just the start of `$e + 1`.
};

void expression(Parser& p);
Ending expression_at(Parser& p, Position position);
bool at_operand(const Cursor& c, Position position);
bool eat_range_operator(Parser& p);
void array(Parser& p);

// atoms.cpp
Ending atom(Parser& p, Position position);

// statements.cpp
void block(Parser& p);
Ending statement(Parser& p, Position position);

// definitions.cpp
void derive_input(Parser& p);
bool at_definition(const Cursor& c);
void definition(Parser& p);

// items.cpp
bool at_item(const Cursor& c);
void item(Parser& p);

}  // namespace derive::grammar
