/*
 * Writes the `unsafe impl` of `trell::Trellable` for a struct or an enum. The parsed item is
 * reduced to its type generics, its first lifetime and a list of bound fields. `analyse` then
 * finds which fields use the lifetime or the type parameters, and how many underscores the
 * generated lifetimes need, so it has to run before any lifetime is made. The number of lifetimes
 * and the `trell` attribute select one of three shapes, each a quoted template filled from the
 * same `Impl`. Syntax errors and a second lifetime become a `compile_error!`, while a Panic passes
 * on to the caller.
 */
#include "lib.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "lifetimes.h"
#include "structure.h"
#include "syntax/error.h"
#include "syntax/parse.h"
#include "syntax/views.h"
#include "tokens/panic.h"
#include "tokens/quote.h"
#include "visitor.h"

namespace derive {
namespace {

// ---- Collection and analysis ----

// What the impl takes over from the item's generics. Lifetime and const parameters stay behind.
struct TypeGenerics {
  // The first two lists have commas only between entries. The next two end each entry with a
  // comma, so that a shape can go on writing bounds after them.
  TokenStream type_params;            // `T: Clone, U`
  TokenStream type_param_names;       // `T, U`
  TokenStream static_bounds;          // `T: 'static, U: 'static,`
  TokenStream where_type_predicates;  // `T: Default,`
  IdentSet type_param_set;
};

TypeGenerics collect_type_generics(Definition item) {
  TypeGenerics generics;
  for (const TypeParam param : item.generics().type_params()) {
    const Ident name = param.ident();
    const std::string_view element = generics.type_params.empty() ? "#element" : ", #element";
    // The default is dropped because Rust allows none on the parameters of an impl.
    quote_into(generics.type_params, element, {{"element", param.without_default()}});
    quote_into(generics.type_param_names, element, {{"element", name}});
    quote_into(generics.static_bounds, "#name: 'static,", {{"name", name}});
    generics.type_param_set.insert(name.unraw().text());
  }
  for (const WherePredicate predicate : item.where_clause().predicates()) {
    // The impl declares only its own lifetime, so a predicate about one of the item's would name
    // something undeclared.
    if (predicate.bounds_a_lifetime()) continue;
    quote_into(generics.where_type_predicates, "#predicate,", {{"predicate", predicate}});
  }
  return generics;
}

Ident first_lifetime_ident(Generics generics) {
  const auto lifetimes = generics.lifetimes();
  // An item without lifetimes still goes through the analysis, which needs some name to look for.
  if (lifetimes.empty()) return ignored_lifetime_ident();
  return lifetimes.front().lifetime().ident().unraw();
}

struct FieldParamUsage {
  explicit FieldParamUsage(CheckResult result)
      : uses_lifetime(result.uses_lifetime), uses_type_params(result.uses_type_params) {}

  bool uses_lifetime;
  bool uses_type_params;
};

struct Analysis {
  std::size_t underscore_count = 0;
  std::vector<FieldParamUsage> field_usages;  // One for each binding of the structure, in order.

  // Keeps the largest demand: 0, then 2, then 1 leaves 2.
  void demand_underscores(std::size_t count) {
    if (count > underscore_count) underscore_count = count;
  }
};

// Takes the underscore demand from the generic parameters, the where clause and the field types
// alike, since one pair of generated lifetimes serves the whole impl. The usages are appended
// variant by variant and field by field, the order in which `check_fields` takes them out again.
Analysis analyse(Definition item, const Structure& structure, const Ident& lifetime_ident,
                 const IdentSet& type_param_set) {
  Analysis analysis;
  for (const GenericParam param : item.generics().params()) {
    analysis.demand_underscores(check_parameter_for_bound_lts(param));
  }
  analysis.demand_underscores(check_where_clause_for_bound_lts(item.where_clause()));
  for (const BoundVariant& variant : structure) {
    for (const Binding& binding : variant.bindings) {
      const CheckResult result =
          check_type_for_parameters(lifetime_ident, type_param_set, binding.field.type());
      analysis.demand_underscores(result.underscore_count);
      analysis.field_usages.emplace_back(result);
    }
  }
  return analysis;
}

Lifetime generated_lifetime(std::size_t underscores, TextArena& arena) {
  // The lifetime only views its text, so the string has to be kept in the arena. No underscores
  // give `'trell`, and two give `'__trell`.
  return custom_lt(arena.keep(std::string("'").append(underscores, '_').append(kLifetimeStem)));
}

// ---- The proof, field by field ----

// What makes the compiler check each field in the manually proven shape.
struct FieldChecks {
  TokenStream field_bounds;
  TokenStream self_arms;    // Calls that ask for the trait, on the fields that use the lifetime.
  TokenStream output_arms;  // Calls that ask for `'static`, on the others.
  // Those calls alone would pass `&'a Cell<&'a str>`: it has the trait, but its `Output` is
  // `&'trell Cell<&'static str>`. These check the type that each field really has in the item's
  // `Output`. `&mut` pins that type, and `PhantomData` admits a subtype but no coercion.
  TokenStream real_type_arms;
};

// Adds one field's share to each list. A field gets one call in either `self_arms` or
// `output_arms`, and always one in `real_type_arms`. The bounds are added only where a type
// parameter is involved.
void check_field(FieldChecks& checks, const Binding& binding, FieldParamUsage usage,
                 const Ident& lifetime_ident, const Lifetime& derive_lifetime) {
  const Type type = binding.field.type();
  // The impl is for the item at `'static`, so that is how the field's type appears in `Self`.
  const TokenStream static_field_type = replace_lifetime(lifetime_ident, type, static_lt());
  const Holes holes = {
      {"lt", derive_lifetime}, {"binding", binding.ident}, {"ty", static_field_type}};

  if (usage.uses_lifetime) {
    quote_into(checks.self_arms,
               "__trell_derive_require_trellable::<#lt, #ty>(&raw const #binding);", holes);
    quote_into(checks.real_type_arms, R"(
      __trell_derive_require_subtype(
          #binding, ::core::marker::PhantomData::<<#ty as trell::Trellable<#lt>>::Output>
      );)",
               holes);
  } else {
    quote_into(checks.output_arms,
               "__trell_derive_require_static::<#lt, #ty>(&raw const #binding);", holes);
    quote_into(checks.real_type_arms, "__trell_derive_require_unchanged(#binding);", holes);
  }

  // A type with a parameter cannot be judged here for every choice of that parameter, so the
  // requirement goes into the where clause. With `'a` as the item's lifetime, `Cow<'a, T>` adds
  // `Cow<'static, T>: trell::Trellable<'trell, Output = Cow<'trell, T>>,` and `Vec<T>` adds
  // `Vec<T>: 'static,`.
  if (usage.uses_type_params && usage.uses_lifetime) {
    const TokenStream derive_field_type = replace_lifetime(lifetime_ident, type, derive_lifetime);
    quote_into(checks.field_bounds, "#ty: trell::Trellable<#lt, Output = #output>,",
               {{"ty", static_field_type}, {"lt", derive_lifetime}, {"output", derive_field_type}});
  } else if (usage.uses_type_params) {
    quote_into(checks.field_bounds, "#ty: 'static,", holes);
  }
}

FieldChecks check_fields(const Structure& structure, std::span<const FieldParamUsage> field_usages,
                         const Ident& lifetime_ident, const Lifetime& derive_lifetime) {
  FieldChecks checks;
  const auto arm_lists = {&checks.self_arms, &checks.output_arms, &checks.real_type_arms};
  // Runs on across variants and is not reset. If the first variant has two fields, the third usage
  // belongs to the first field of the second variant.
  auto usage = field_usages.begin();
  for (const BoundVariant& variant : structure) {
    const TokenStream pattern = variant.pattern();
    // Every variant opens an arm in all three lists, even where no call will follow, because each
    // list becomes the body of a `match` that must be exhaustive.
    for (TokenStream* arms : arm_lists) quote_into(*arms, "#pattern => {", {{"pattern", pattern}});
    for (const Binding& binding : variant.bindings) {
      // The usages were made from this same structure, one for each binding. Running out means
      // that the two no longer agree, and going on would read past the end.
      if (usage == field_usages.end()) {
        throw Panic{"the fields of an unchanged structure should have stayed the same"};
      }
      check_field(checks, binding, *usage++, lifetime_ident, derive_lifetime);
    }
    for (TokenStream* arms : arm_lists) quote_into(*arms, "}");
  }
  return checks;
}

// ---- The shapes ----

// What every shape is written from.
struct Impl {
  Ident item_ident;
  // A reference, so the generics must outlive the `Impl`.
  const TypeGenerics& generics;
  Lifetime derive_lifetime;    // `'trell`
  Lifetime callback_lifetime;  // `'_trell`
};

// Ends inside the where clause, which a shape may continue.
TokenStream impl_head(const Impl& impl, TokenRange self_lifetime) {
  // `self_lifetime` brings its own comma or is empty. For a struct `S` with one lifetime and no
  // type parameters this gives `unsafe impl<'trell, > trell::Trellable<'trell> for S<'static, >
  // where`. Rust accepts both the trailing commas and a where clause with nothing in it.
  return quote(R"(
    unsafe impl<#lt, #params> trell::Trellable<#lt> for #name<#self_lifetime #param_names>
    where #static_bounds #predicates)",
               {{"lt", impl.derive_lifetime},
                {"params", impl.generics.type_params},
                {"name", impl.item_ident},
                {"self_lifetime", self_lifetime},
                {"param_names", impl.generics.type_param_names},
                {"static_bounds", impl.generics.static_bounds},
                {"predicates", impl.generics.where_type_predicates}});
}

TokenStream output_type(const Impl& impl) {
  return quote("type Output = #name<#lt, #param_names>;",
               {{"name", impl.item_ident},
                {"lt", impl.derive_lifetime},
                {"param_names", impl.generics.type_param_names}});
}

TokenStream transform_mut(const Impl& impl, TokenRange body) {
  // The callback's lifetime needs a name of its own, since Rust rejects a lifetime that shadows
  // one already in scope. The callback must accept every lifetime and may capture nothing
  // borrowed, so it cannot leave shorter-lived data behind in the value.
  return quote(
      R"(
    #[inline]
    fn transform_mut<F>(&#lt mut self, f: F)
    where F: 'static + for<#callback_lt> FnOnce(&#callback_lt mut Self::Output)
    {
        #body
    })",
      {{"lt", impl.derive_lifetime}, {"callback_lt", impl.callback_lifetime}, {"body", body}});
}

TokenStream transform_mut_by_cast(const Impl& impl) {
  // `&mut` is invariant in what it points to, so even a covariant type does not coerce here. The
  // cast through raw pointers changes the lifetime instead.
  return transform_mut(impl, quote(R"(
    let y = unsafe { &mut *(self as *mut Self as *mut Self::Output) };
    f(y))"));
}

// With no lifetime to change, the type is its own `Output`.
TokenStream lifetime_free_shape(const Impl& impl) {
  // `Self: Sized` can follow the head directly, because each bound before it ends in a comma. No
  // lifetime is passed to the head, which leaves `S<T>` as the type.
  return quote(
      R"(
    #head Self: Sized {
        type Output = Self;
        #[inline]
        fn transform(&self) -> &Self::Output { self }
        #[inline]
        fn transform_owned(self) -> Self::Output { self }
        #[inline]
        unsafe fn make(this: Self::Output) -> Self { this }
        #transform_mut
    })",
      {{"head", impl_head(impl, {})}, {"transform_mut", transform_mut(impl, quote("f(self)"))}});
}

// Returning `self` compiles only if the type is covariant. The raw pointer rules out that it
// compiles through a `Deref` instead.
TokenStream compiler_proven_shape(const Impl& impl) {
  // `Self` has the lifetime `'static` and `Output` has the shorter one, so `transform` and
  // `transform_owned` only shorten it, which covariance permits. `make` goes the other way and
  // lengthens it. No coercion does that, hence the transmute and the `unsafe fn`.
  return quote(R"(
    #head {
        #output_type
        #[inline]
        fn transform(&#lt self) -> &#lt Self::Output {
            if false {
                let _: *const &#lt Self::Output = &raw const self;
            }
            self
        }
        #[inline]
        fn transform_owned(self) -> Self::Output { self }
        #[inline]
        unsafe fn make(from: Self::Output) -> Self {
            ::core::mem::transmute::<Self::Output, Self>(from)
        }
        #transform_mut
    })",
               {{"lt", impl.derive_lifetime},
                {"head", impl_head(impl, quote("'static,"))},
                {"output_type", output_type(impl)},
                {"transform_mut", transform_mut_by_cast(impl)}});
}

// The transmutes prove nothing. The proof is the code under `if false`, which only has to compile.
TokenStream manually_proven_shape(const Impl& impl, const FieldChecks& checks) {
  // The checks come in two blocks because they look at different values. `self_arms` match on
  // `self` and can come first, while `output_arms` match on `output`, which exists only after the
  // transmute. `real_type_arms` sit in a closure that is never called, since they need a `&mut
  // Self::Output` and `transform` has none to offer. The bounds of the fields continue the where
  // clause that the head left open.
  return quote(R"(
    #head #field_bounds {
        #output_type
        #[inline]
        fn transform(&#lt self) -> &#lt Self::Output {
            if false {
                #[allow(dead_code)]
                fn __trell_derive_require_trellable<#lt: #lt, T: trell::Trellable<#lt>,>(
                    _t: *const &#lt T
                ) {}
                match self { #self_arms }
                #[allow(dead_code)]
                fn __trell_derive_require_subtype<T>(
                    _: &mut T, _: ::core::marker::PhantomData<T>
                ) {}
                #[allow(dead_code)]
                fn __trell_derive_require_unchanged<T: 'static>(_: &mut T) {}
                let _ = |output: &mut Self::Output| match output { #real_type_arms };
            }
            let output = unsafe { ::core::mem::transmute::<&#lt Self, &#lt Self::Output>(self) };
            if false {
                #[allow(dead_code)]
                fn __trell_derive_require_static<#lt: #lt, T: 'static,>(_t: *const &#lt T) {}
                match output { #output_arms }
            }
            output
        }
        #[inline]
        fn transform_owned(self) -> Self::Output {
            unsafe { ::core::mem::transmute::<Self, Self::Output>(self) }
        }
        #[inline]
        unsafe fn make(from: Self::Output) -> Self {
            unsafe { ::core::mem::transmute::<Self::Output, Self>(from) }
        }
        #transform_mut
    })",
               {{"lt", impl.derive_lifetime},
                {"head", impl_head(impl, quote("'static,"))},
                {"field_bounds", checks.field_bounds},
                {"output_type", output_type(impl)},
                {"self_arms", checks.self_arms},
                {"real_type_arms", checks.real_type_arms},
                {"output_arms", checks.output_arms},
                {"transform_mut", transform_mut_by_cast(impl)}});
}

// ---- The decision ----

bool asks_for_manual_proof(DeriveInput input) {
  for (const Attribute attribute : input.attributes()) {
    const auto path = attribute.path_as_ident();
    // Attributes of other tools are passed over, and so is a `trell` attribute with another
    // argument. The search goes on after either, so the order of the attributes does not matter.
    if (!path || path->text() != "trell") continue;
    const auto argument = attribute.arguments_as_ident();
    if (argument && argument->text() == "prove_covariance_manually") return true;
  }
  return false;
}

TokenStream trellable_derive_impl(DeriveInput input, TextArena& arena) {
  const Definition item = input.definition();
  const TypeGenerics generics = collect_type_generics(item);
  const Ident lifetime_ident = first_lifetime_ident(item.generics());
  // Throws the Panic for a union, and so comes before any complaint about lifetimes.
  const Structure structure = bind_structure(item, arena);
  const Analysis analysis = analyse(item, structure, lifetime_ident, generics.type_param_set);
  const Impl impl = {.item_ident = item.ident(),
                     .generics = generics,
                     .derive_lifetime = generated_lifetime(analysis.underscore_count, arena),
                     .callback_lifetime = generated_lifetime(analysis.underscore_count + 1, arena)};

  const std::size_t lifetime_count = item.generics().lifetimes().count();
  // Decided before the attribute is looked at, so asking for a manual proof changes nothing on an
  // item without lifetimes.
  if (lifetime_count == 0) return lifetime_free_shape(impl);
  if (lifetime_count > 1) {
    return to_compile_error(
        {item.generics().span(), "derive(Trellable) cannot have multiple lifetime parameters"},
        arena);
  }
  // Here the compiler checks the whole type at once, so the usages of the single fields are not
  // needed.
  if (!asks_for_manual_proof(input)) return compiler_proven_shape(impl);
  return manually_proven_shape(
      impl, check_fields(structure, analysis.field_usages, lifetime_ident, impl.derive_lifetime));
}

}  // namespace

TokenStream trellable_derive(TokenRange input, TextArena& arena) {
  try {
    const ParsedItem parsed(input);
    // `parsed` ends with this block, so the result must not refer to it. It may view only the text
    // of the input and of the arena.
    return trellable_derive_impl(parsed.root(), arena);
  } catch (const Error& error) {
    return to_compile_error(error, arena);
  }
}

}  // namespace derive
