// What a piece of syntax mentions.

#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_set>

#include "syntax/views.h"
#include "tokens/token.h"

namespace derive {

// Generated lifetimes are this word after some underscores: `'trell`, `'_trell`, ...
inline constexpr std::string_view kLifetimeStem = "trell";

// The texts of identifiers, without `r#`.
using IdentSet = std::unordered_set<std::string_view>;

struct CheckResult {
  // How many underscores keep a generated lifetime apart from those that `for<...>` declares.
  std::size_t underscore_count = 0;
  bool uses_lifetime = false;
  bool uses_type_params = false;
};

// `lifetime_ident` comes without `r#`. Scopes play no part: `for<'a> fn(&'a u8)` uses `'a`.
CheckResult check_type_for_parameters(const Ident& lifetime_ident, const IdentSet& type_param_set,
                                      Type type);

// These two return the underscore count alone.
std::size_t check_parameter_for_bound_lts(GenericParam param);
std::size_t check_where_clause_for_bound_lts(WhereClause where_clause);

}  // namespace derive
