/*
 * Ends the process after naming the failed check on stderr.
 */
#include "platform/util/invariants.h"

#include <cstdio>
#include <cstdlib>

// Lengths go to printf because a string_view may lack a terminator.
void Invariants::Fail(std::string_view where, std::string_view what) {
    std::fprintf(stderr, "invariant broken in %.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
                 static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}
