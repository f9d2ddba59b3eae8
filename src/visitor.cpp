/*
 * Walks a piece of syntax once and gathers three facts: whether a given lifetime occurs, whether a
 * type path is just one of the given type parameters, and the largest number of underscores that a
 * bound lifetime demands. The public functions all go through `check`; those for generic
 * parameters and where clauses keep only the underscore count.
 */
#include "visitor.h"

#include "lifetimes.h"
#include "syntax/walk.h"

namespace derive {
namespace {

// `trell` demands one underscore, `_trell` two, and a name of any other form none.
std::size_t underscores_demanded_by(std::string_view name) {
  const std::size_t underscores = name.find_first_not_of('_');
  // An empty name or one of underscores alone has no stem, and `substr` would throw on `npos`.
  if (underscores == std::string_view::npos) return 0;
  // `__trell` has 2 underscores before the stem and so demands 3.
  return name.substr(underscores) == kLifetimeStem ? underscores + 1 : 0;
}

// Refers to the arguments of `check`, so it must not outlive that call.
struct Visitor {
  std::size_t underscore_count = 0;
  const Ident& lifetime_ident;
  const IdentSet& type_param_set;
  bool uses_lifetime = false;
  bool uses_type_params = false;

  void visit_lifetime(const Lifetime& lifetime) {
    if (lifetime.is_named(lifetime_ident)) uses_lifetime = true;
  }

  void visit_type_path(TypePath path) {
    const auto ident = path.as_ident();
    // The name is looked up without its `r#`, so the set has to hold names in that form.
    if (ident && type_param_set.contains(ident->unraw().text())) uses_type_params = true;
  }

  void visit_binder(Binder binder) {
    for (const LifetimeParam param : binder.lifetimes()) {
      const std::size_t demand = underscores_demanded_by(param.lifetime().ident().unraw().text());
      // Keeps the maximum, not the sum: `for<'trell, '_trell>` demands 2.
      if (demand > underscore_count) underscore_count = demand;
    }
  }
};

CheckResult check(const Ident& lifetime_ident, const IdentSet& type_param_set, const Node& node) {
  Visitor visitor = {.lifetime_ident = lifetime_ident, .type_param_set = type_param_set};
  walk(node, visitor);
  return {visitor.underscore_count, visitor.uses_lifetime, visitor.uses_type_params};
}

std::size_t check_for_bound_lts(const Node& node) {
  return check(ignored_lifetime_ident(), IdentSet(), node).underscore_count;
}

}  // namespace

CheckResult check_type_for_parameters(const Ident& lifetime_ident, const IdentSet& type_param_set,
                                      Type type) {
  return check(lifetime_ident, type_param_set, type.node());
}

std::size_t check_parameter_for_bound_lts(GenericParam param) {
  return check_for_bound_lts(param.node());
}

std::size_t check_where_clause_for_bound_lts(WhereClause where_clause) {
  return check_for_bound_lts(where_clause.node());
}

}  // namespace derive
