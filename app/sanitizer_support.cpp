// Only in sanitizer builds (make test SAN=1).
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

namespace {

// Mesa unloads its software GL driver when the last context goes; what the
// driver leaked is then reported from an unknown module, which no
// suppression can name. Kept loaded for the whole run, its state stays
// reachable and nothing of ours is hidden.
const bool kDriverKept = [] {
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

}  // namespace
#endif
