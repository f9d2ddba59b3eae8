#pragma once

namespace derive {

// Thrown to end the derive with no output at all. The compiler reports the message as a panic.
struct Panic {
  const char* message;  // A string literal.
};

}  // namespace derive
