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
    quote_into(generics.type_params, element, {{"element", param.without_default()}});
    quote_into(generics.type_param_names, element, {{"element", name}});
    quote_into(generics.static_bounds, "#name: 'static,", {{"name", name}});
    generics.type_param_set.insert(name.unraw().text());
  }
  for (const WherePredicate predicate : item.where_clause().predicates()) {
    if (predicate.bounds_a_lifetime()) continue;
    quote_into(generics.where_type_predicates, "#predicate,", {{"predicate", predicate}});
  }
  return generics;
}

Ident first_lifetime_ident(Generics generics) {
  const auto lifetimes = generics.lifetimes();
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

  void demand_underscores(std::size_t count) {
    if (count > underscore_count) underscore_count = count;
  }
};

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
  return custom_lt(arena.keep(std::string("'").append(underscores, '_').append(kLifetimeStem)));
}

// ---- The shapes ----

// What every shape is written from.
struct Impl {
  Ident item_ident;
  const TypeGenerics& generics;
  Lifetime derive_lifetime;    // `'trell`
  Lifetime callback_lifetime;  // `'_trell`
};

// `for_arguments` are those of the type that the impl is for.
TokenStream trellable_impl(const Impl& impl, TokenRange for_arguments, TokenRange last_predicates,
                           TokenRange items, TokenRange transform_mut_body) {
  return quote(R"(
    unsafe impl<#lt, #type_params> trell::Trellable<#lt> for #name<#for_arguments>
    where
        #static_bounds #where_type_predicates #last_predicates
    {
        #items
        #[inline]
        fn transform_mut<F>(&#lt mut self, f: F)
        where
            F: 'static + for<#callback_lt> FnOnce(&#callback_lt mut Self::Output)
        {
            #transform_mut_body
        }
    })",
               {{"lt", impl.derive_lifetime},
                {"callback_lt", impl.callback_lifetime},
                {"name", impl.item_ident},
                {"type_params", impl.generics.type_params},
                {"static_bounds", impl.generics.static_bounds},
                {"where_type_predicates", impl.generics.where_type_predicates},
                {"for_arguments", for_arguments},
                {"last_predicates", last_predicates},
                {"items", items},
                {"transform_mut_body", transform_mut_body}});
}

// With no lifetime to change, the type is its own `Output`.
TokenStream lifetime_free_shape(const Impl& impl) {
  const TokenStream items = quote(R"(
    type Output = Self;
    #[inline]
    fn transform(&self) -> &Self::Output { self }
    #[inline]
    fn transform_owned(self) -> Self::Output { self }
    #[inline]
    unsafe fn make(this: Self::Output) -> Self { this })");
  return trellable_impl(impl, impl.generics.type_param_names, quote("Self: Sized"), items,
                        quote("f(self)"));
}

// What the two shapes with a lifetime share: all but their proof and the methods that carry it.
TokenStream impl_with_lifetime(const Impl& impl, TokenRange field_bounds, TokenRange methods) {
  const TokenRange names = impl.generics.type_param_names;
  const TokenStream items =
      quote("type Output = #name<#lt, #names>; #methods", {{"name", impl.item_ident},
                                                           {"lt", impl.derive_lifetime},
                                                           {"names", names},
                                                           {"methods", methods}});
  const TokenStream transform_mut_body = quote(R"(
    let y = unsafe { &mut *(self as *mut Self as *mut Self::Output) };
    f(y))");
  return trellable_impl(impl, quote("'static, #names", {{"names", names}}), field_bounds, items,
                        transform_mut_body);
}

// Returning `self` compiles only if the type is covariant. The raw pointer rules out that it
// compiles through a `Deref` instead.
TokenStream compiler_proven_shape(const Impl& impl) {
  const TokenStream methods = quote(R"(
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
    })",
                                    {{"lt", impl.derive_lifetime}});
  return impl_with_lifetime(impl, {}, methods);
}

// What makes the compiler check each field in the manually proven shape.
struct FieldChecks {
  TokenStream field_bounds;
  TokenStream self_arms;
  TokenStream output_arms;
  TokenStream constructors;
};

// What the fields of one variant add to its two arms and to its constructor.
struct VariantChecks {
  TokenStream lifetime_calls;
  TokenStream static_calls;
  TokenStream constructor_params;
};

// Adds to `checks` what the compiler must prove of one field.
void check_field(const Binding& binding, FieldParamUsage usage, const Ident& lifetime_ident,
                 const Lifetime& derive_lifetime, TokenStream& field_bounds,
                 VariantChecks& checks) {
  const Type type = binding.field.type();
  const TokenStream static_field_type = replace_lifetime(lifetime_ident, type, static_lt());
  const TokenStream derive_field_type = replace_lifetime(lifetime_ident, type, derive_lifetime);
  const Holes holes = {{"lt", derive_lifetime},
                       {"binding", binding.ident},
                       {"static_ty", static_field_type},
                       {"derive_ty", derive_field_type}};

  if (usage.uses_lifetime) {
    if (usage.uses_type_params) {
      quote_into(field_bounds, "#static_ty: trell::Trellable<#lt, Output = #derive_ty>,", holes);
    }
    quote_into(checks.lifetime_calls,
               "__trell_derive_require_trellable::<#lt, #static_ty>(&raw const #binding);", holes);
    quote_into(checks.constructor_params,
               "#binding: <#static_ty as trell::Trellable<#lt>>::Output,", holes);
  } else {
    if (usage.uses_type_params) quote_into(field_bounds, "#static_ty: 'static,", holes);
    quote_into(checks.static_calls,
               "__trell_derive_require_static::<#lt, #static_ty>(&raw const #binding);", holes);
    quote_into(checks.constructor_params, "#binding: #static_ty,", holes);
  }
}

FieldChecks check_fields(const Structure& structure, std::span<const FieldParamUsage> field_usages,
                         const Ident& lifetime_ident, const Lifetime& derive_lifetime) {
  FieldChecks checks;
  auto usage = field_usages.begin();
  for (const BoundVariant& variant : structure) {
    VariantChecks fields;
    for (const Binding& binding : variant.bindings) {
      if (usage == field_usages.end()) {
        throw Panic{"the fields of an unchanged structure should have stayed the same"};
      }
      check_field(binding, *usage++, lifetime_ident, derive_lifetime, checks.field_bounds, fields);
    }

    const TokenStream pattern = variant.pattern();
    const Holes holes = {{"pattern", pattern},
                         {"lifetime_calls", fields.lifetime_calls},
                         {"static_calls", fields.static_calls},
                         {"params", fields.constructor_params}};
    quote_into(checks.self_arms, "#pattern => { #lifetime_calls }", holes);
    quote_into(checks.output_arms, "#pattern => { #static_calls }", holes);
    // The guards alone would pass `&'a Cell<&'a str>`: it has the trait, but its `Output` is
    // `&'trell Cell<&'static str>`. So the converted fields must also make up the converted item.
    if (!variant.bindings.empty()) {
      quote_into(checks.constructors, "let _ = |#params| -> Self::Output { #pattern };", holes);
    }
  }
  return checks;
}

// The transmutes prove nothing. The proof is the code under `if false`, which only has to compile.
TokenStream manually_proven_shape(const Impl& impl, const FieldChecks& checks) {
  const TokenStream methods = quote(R"(
    #[inline]
    fn transform(&#lt self) -> &#lt Self::Output {
        if false {
            #[allow(dead_code)]
            fn __trell_derive_require_trellable<#lt: #lt, T: trell::Trellable<#lt>,>(
                _t: *const &#lt T
            ) {}
            match self { #self_arms }
            #constructors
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
    })",
                                    {{"lt", impl.derive_lifetime},
                                     {"self_arms", checks.self_arms},
                                     {"output_arms", checks.output_arms},
                                     {"constructors", checks.constructors}});
  return impl_with_lifetime(impl, checks.field_bounds, methods);
}

// ---- The decision ----

bool asks_for_manual_proof(DeriveInput input) {
  for (const Attribute attribute : input.attributes()) {
    const auto path = attribute.path_as_ident();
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
  const Structure structure = bind_structure(item, arena);
  const Analysis analysis = analyse(item, structure, lifetime_ident, generics.type_param_set);
  const Impl impl = {.item_ident = item.ident(),
                     .generics = generics,
                     .derive_lifetime = generated_lifetime(analysis.underscore_count, arena),
                     .callback_lifetime = generated_lifetime(analysis.underscore_count + 1, arena)};

  const std::size_t lifetime_count = item.generics().lifetimes().count();
  if (lifetime_count == 0) return lifetime_free_shape(impl);
  if (lifetime_count > 1) {
    return to_compile_error(
        {item.generics().span(), "derive(Trellable) cannot have multiple lifetime parameters"},
        arena);
  }
  if (!asks_for_manual_proof(input)) return compiler_proven_shape(impl);
  return manually_proven_shape(
      impl, check_fields(structure, analysis.field_usages, lifetime_ident, impl.derive_lifetime));
}

}  // namespace

TokenStream trellable_derive(TokenRange input, TextArena& arena) {
  try {
    const Tree tree = parse_derive_input(input);
    return trellable_derive_impl(DeriveInput(tree.front()), arena);
  } catch (const Error& error) {
    return to_compile_error(error, arena);
  }
}

}  // namespace derive
