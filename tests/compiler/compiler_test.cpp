// The macro as cargo builds it, under the real compiler.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

const std::string kManually = "#[derive(Trellable)] #[trell(prove_covariance_manually)] ";

struct Outcome {
  bool succeeded;
  std::string output;
};

// Output and errors share one pipe, which is read to its end before `pclose`, so that the child
// cannot stall on a full pipe. Success means a wait status of 0.
Outcome run(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {false, "cannot start a shell"};
  std::string output;
  for (int c = 0; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
  return {pclose(pipe) == 0, output};
}

std::string quoted_path(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

struct Diagnostic {
  std::string message;
  std::string source;  // From where it points to the end of the item.
};

class Compiler : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::TempDir() + "trell-derive-XXXXXX";
    // `mkdtemp` writes the final name over the X's in place. `directory` is set only once that has
    // worked, because `TearDown` runs after a failed `SetUp` too and then finds an empty path.
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    directory = name;
  }

  void TearDown() override { std::filesystem::remove_all(directory); }

  // The `cd` puts relative paths such as `case.rs` and `program` into the test's own directory.
  // `arguments` reaches the shell as it is, so callers quote their paths.
  Outcome rustc(const std::string& arguments) const {
    return run("cd " + quoted_path(directory) + " && rustc -L '" LIBRARY_DIR "' " +
               "--extern trell --extern trell_derive " + arguments);
  }

  // Each program asserts its own results.
  void expect_runs_without_warnings(const std::string& program) const {
    for (const char* edition : {"2018", "2021", "2024"}) {
      const Outcome build = rustc("-D warnings -o program --edition " + std::string(edition) + " " +
                                  quoted_path(programs / program));
      // A failed build has to end the loop: the executable of the edition before is still there
      // under the same name and would run in its place.
      ASSERT_TRUE(build.succeeded) << "edition " << edition << "\n" << build.output;
      const Outcome outcome = run(quoted_path(directory / "program"));
      EXPECT_TRUE(outcome.succeeded) << outcome.output;
    }
  }

  // The errors for `item`, which is one line and may use what `fixtures.rs` defines.
  std::vector<Diagnostic> errors_for(const std::string& item) const {
    // Streaming a path puts it in double quotes, which makes it the string literal that `include!`
    // needs. The temporary stream closes at the end of this statement, so the file is complete
    // before rustc reads it.
    std::ofstream(directory / "case.rs") << item << "\ninclude!(" << programs / "fixtures.rs"
                                         << ");";
    std::istringstream lines(
        rustc("--edition 2021 --crate-type lib --emit metadata --error-format short -A warnings "
              "case.rs")
            .output);
    std::vector<Diagnostic> errors;
    constexpr std::string_view kFirstLine = "case.rs:1:";
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(kFirstLine)) {
        // Columns count from 1. In `#[derive(Trellable)] struct S<'a, 'b>` an error at
        // `case.rs:1:30:` gives offset 29, the `<`. Columns count characters and offsets count
        // bytes, which agree as long as the item is ASCII.
        errors.push_back({line, item.substr(std::stoul(line.substr(kFirstLine.size())) - 1)});
      } else if (line.find("error") != std::string::npos && !line.starts_with("error: aborting") &&
                 !line.starts_with("For more") && !line.starts_with("Some errors")) {
        errors.push_back({line, ""});
      }
    }
    return errors;
  }

  // Any other error would refuse the item too, and prove nothing.
  void expect_only_lifetime_errors(const std::string& item) const {
    const std::vector<Diagnostic> errors = errors_for(item);
    // An item that compiles would otherwise pass, as the loop would have nothing to check.
    EXPECT_FALSE(errors.empty()) << item;
    for (const Diagnostic& error : errors) {
      EXPECT_THAT(error.message, testing::AnyOf(HasSubstr("lifetime may not live long enough"),
                                                HasSubstr("borrowed data escapes")))
          << item;
    }
  }

  const std::filesystem::path programs = PROJECT_DIR "/tests/compiler";
  std::filesystem::path directory;
};

TEST_F(Compiler, RunsTheShapesWithoutAnAttribute) { expect_runs_without_warnings("shapes.rs"); }

TEST_F(Compiler, RunsTheManuallyProvenShape) { expect_runs_without_warnings("manual.rs"); }

TEST_F(Compiler, RunsItemsMadeByMacros) { expect_runs_without_warnings("macros.rs"); }

TEST_F(Compiler, NeedsNoStandardLibrary) {
  const Outcome build =
      rustc("-D warnings --edition 2024 --crate-type lib " + quoted_path(programs / "no_std.rs"));
  EXPECT_TRUE(build.succeeded) << build.output;
}

// Without the attribute the generated `transform` returns `self` as the type with the shorter
// lifetime, which leaves the proof to the compiler. `Cell` and the target of `&mut` are invariant,
// and a function's argument is contravariant.
TEST_F(Compiler, RefusesATypeThatItCannotSeeToBeCovariant) {
  for (const std::string field :
       {"Cell<&'a str>", "fn(&'a u8)", "&'a mut &'a u8", "Map<'a, str>"}) {
    expect_only_lifetime_errors("#[derive(Trellable)] struct S<'a>(" + field + ");");
  }
}

// Each field that names the lifetime has the trait, but a field is not covariant all the same.
TEST_F(Compiler, RefusesAnUnsoundTypeEvenWithTheAttribute) {
  // `Self` is `S<'a>` and `A` is `&'a u8`, so `fn(<Self as Tr>::A)` depends on the lifetime though
  // its text has no `'a`. `this!()` hides even the `Self`.
  const std::string start =
      "macro_rules! this { () => { Self } } trait Tr { type A; } "
      "impl<'a> Tr for S<'a> { type A = &'a u8; } " +
      kManually + "struct S<'a>(";
  for (const char* fields :
       {"&'a Cell<&'a str>", "Plain<Cell<&'a str>>", "Plain<fn(&'a str)>", "&'a RefCell<Vec<Self>>",
        "&'a u8, fn(<Self as Tr>::A)", "&'a u8, fn(<this!() as Tr>::A)"}) {
    expect_only_lifetime_errors(start + fields + ");");
  }
  expect_only_lifetime_errors(kManually + "enum E<'a> { A(&'a u8), B { x: &'a Cell<&'a u8> } }");
}

// `Cell<&'static dyn Send>` coerces to `Cell<&'a dyn Send>`, though it is no subtype of it.
TEST_F(Compiler, RefusesAnInvariantFieldThatCoerces) {
  for (const char* item :
       {"struct S<'a>(Cell<&'a dyn Send>);", "struct S<'a>(RefCell<&'a dyn Send>);",
        "struct S<'a>(Cell<Box<dyn Send + 'a>>);",
        "struct S<'a>(Slot<'a>); type Slot<'a> = Cell<&'a dyn Send>;",
        "enum E<'a> { A(&'a u8), B, C { x: u8, y: RefCell<&'a dyn Send> } }"}) {
    expect_only_lifetime_errors(kManually + item);
  }
  expect_only_lifetime_errors(
      "trait Tr { type A; } impl<'a> Tr for S<'a> { type A = &'a dyn Send; } " + kManually +
      "struct S<'a>(&'a u8, Cell<<Self as Tr>::A>);");
}

// The impl drops the parameter `N`, so a copy of the field's text names the constant instead. That
// type takes its lifetime from `dyn Send`, which the compiler infers anew for each copy.
TEST_F(Compiler, RefusesAFieldWhoseTextMeansAnotherTypeInTheImpl) {
  // Inside the struct `N` is 1, so the field is `fn(&'a u8)`. In the impl the same text finds the
  // constant 0 and picks `fn(&'x u8)`, whose `'x` is free to fit.
  expect_only_lifetime_errors(
      "const N: usize = 0; trait Pick<T: ?Sized, const I: usize> { type A; } "
      "impl<'a, 'x> Pick<dyn Send + 'x, 0> for S<'a> { type A = fn(&'x u8); } "
      "impl<'a> Pick<dyn Send, 1> for S<'a> { type A = fn(&'a u8); } " +
      kManually +
      "struct S<'a, const N: usize = 1>(&'a u8, <Self as Pick<dyn Send, N>>::A) "
      "where Self: Pick<dyn Send, N>;");
}

TEST_F(Compiler, PointsIntoAFieldThatLacksTheTrait) {
  const auto errors = errors_for(kManually + "struct S<'a> { x: &'a u8, y: Vec<&'a u8>, z: u8 }");
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0].message, HasSubstr("Trellable<'trell>` is not satisfied"));
  EXPECT_THAT(errors[0].source, StartsWith("Vec<&'a u8>"));
}

TEST_F(Compiler, PointsAtTheOpeningAngleForSeveralLifetimes) {
  const auto errors = errors_for("#[derive(Trellable)] struct S<'a, 'b>(&'a u8, &'b u8);");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_THAT(errors[0].message,
              HasSubstr("error: derive(Trellable) cannot have multiple lifetime parameters"));
  EXPECT_THAT(errors[0].source, StartsWith("<'a, 'b>"));
}

TEST_F(Compiler, ReportsAUnionAsAPanic) {
  std::ofstream(directory / "union.rs") << "#[derive(trell_derive::Trellable)] union U { x: u8 }";
  // The short format would drop the help line that carries the panic's message, so this build
  // keeps the default one.
  const Outcome build = rustc("--edition 2021 --crate-type lib union.rs");
  EXPECT_FALSE(build.succeeded);
  EXPECT_THAT(build.output, HasSubstr("proc-macro derive panicked"));
  EXPECT_THAT(build.output, HasSubstr("unions are not supported"));
}

TEST_F(Compiler, TheBuildSaysWhatToDoAboutABadCxxCompiler) {
  // The first cannot be started, the second starts and fails. `CXX` names another compiler, so the
  // message shows that `HOST_CXX` was the one used. A fresh target directory leaves no earlier
  // build to reuse.
  for (const std::string compiler : {"no-such-compiler", "false"}) {
    const Outcome build = run("cd '" PROJECT_DIR "' && CXX=c++ HOST_CXX=" + compiler +
                              " cargo build --target-dir " + quoted_path(directory));
    EXPECT_FALSE(build.succeeded);
    EXPECT_THAT(build.output, HasSubstr("the C++ compiler `" + compiler + "`"));
    EXPECT_THAT(build.output, HasSubstr("Install g++ or clang++, or set HOST_CXX"));
  }
}

}  // namespace
