/*
 * Names the broken check on stderr, then raises SIGABRT.
 */
#include "fuzz_input.h"

#include <cstdio>
#include <cstdlib>

namespace mirvalo::fuzz {

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace mirvalo::fuzz
