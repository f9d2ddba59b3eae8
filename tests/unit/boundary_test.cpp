#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/host.h"
#include "support/rust_text.h"

namespace derive::test {
namespace {

TEST(Boundary, HandsBackTheInputsOwnTokensWhereTheyAreUnchanged) {
  const struct {
    std::string_view item;
    std::string_view copied;
  } cases[] = {
      // The last `>` has to be made anew, since it is no longer joint.
      {"struct r#S where «$crate::A<[u8; 1]>»: B<()>, {}", "r#S «$crate::A<[u8; 1]>»: B<()"},
      // So has a group in which a lifetime was replaced.
      {"#[trell(prove_covariance_manually)] struct S<'a>(([u8; 1], &'a u8));",
       "S S S [u8; 1], &u8 S [u8; 1], &u8 S"},
      // An error only borrows the span of a literal or of a group.
      {"struct S(1);", ""},
      {"struct S { x: }", ""},
  };
  for (const auto& [item, copied] : cases) {
    const TokenStream input = lex(item);
    const Crossing crossing = cross_boundary(input);
    EXPECT_EQ(print(crossing.output), expand(item));
    EXPECT_EQ(print(crossing.copied), normalised(copied));
  }
}

TEST(Boundary, TurnsAPanicIntoAMessage) {
  EXPECT_EQ(cross_boundary(lex("union U { x: u8 }")).panic, "unions are not supported");
}

TEST(Boundary, ServesSeveralThreadsAtOnce) {
  std::vector<std::jthread> threads;
  for (const char* item : {"struct S<T>(T);", "struct S<'a, 'b>;", "struct S(A<«1»>, +);",
                           "#[trell(prove_covariance_manually)] enum E<'a> { A(&'a u8) }"}) {
    const auto work = [item, expected = expand(item)] {
      const TokenStream input = lex(item);
      for (int i = 0; i < 200; ++i) ASSERT_EQ(print(cross_boundary(input).output), expected);
    };
    threads.emplace_back(work);
    threads.emplace_back(work);
  }
}

}  // namespace
}  // namespace derive::test
