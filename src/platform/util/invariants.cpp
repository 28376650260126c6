#include "platform/util/invariants.h"

#include <cstdio>
#include <cstdlib>

bool& Invariants::State() {
#ifdef TP_SANITIZE_BUILD
    static bool on = true;
#else
    static bool on = false;
#endif
    return on;
}

void Invariants::Fail(std::string_view where, std::string_view what) {
    std::fprintf(stderr, "invariant broken in %.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
                 static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}
