/*
 * Logs an error when an asset name passes to an asset of a different dynamic type, giving both
 * types in readable form.
 */
#include "platform/object/asset.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/log/log.h"

namespace {

std::string KindOf(const Asset& asset) {
    const char* mangled = typeid(asset).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the raw name is used; free accepts the null pointer this leaves.
    std::string kind = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return kind;
}

}  // namespace

void AssetLibrary::ReportKindReplaced(const std::string& name, const Asset& old, const Asset& replacement) {
    Log::Error("Asset '" + name + "' (" + KindOf(old) + ") is replaced by a " + KindOf(replacement) +
               " of the same name; what referred to the old one by name now gets the new one");
}
