// The derive alone on ever larger items, in the shape that writes the most. `bench/run` reads it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "lib.h"
#include "support/rust_text.h"

namespace derive {
namespace {

// Each member is a name followed by `after_name`.
void derive_item(benchmark::State& state, const char* keyword, const char* after_name) {
  std::string text = "#[trell(prove_covariance_manually)] " + std::string(keyword) + " S<'a, T> {";
  for (std::int64_t i = 0; i < state.range(0); ++i) text += "m" + std::to_string(i) + after_name;
  text += "}";
  const TokenStream input = test::lex(text);

  for ([[maybe_unused]] auto iteration : state) {
    TextArena arena;
    benchmark::DoNotOptimize(trellable_derive(input, arena));
  }
  state.SetItemsProcessed(state.iterations() * std::ssize(TokenRange(input)));
}

void fields(benchmark::State& state) { derive_item(state, "struct", ": Cow<'a, [T]>, "); }
void variants(benchmark::State& state) { derive_item(state, "enum", "(&'a T, u8), "); }

BENCHMARK(fields)->Arg(100)->Arg(1'000)->Arg(10'000);
BENCHMARK(variants)->Arg(100)->Arg(1'000)->Arg(10'000);

}  // namespace
}  // namespace derive
