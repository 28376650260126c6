/*
 * Keeps one process-wide table of component types, filled by static registrars and searched by
 * name or by factory.
 */
#include "platform/object/component_registry.h"

#include <map>
#include <typeinfo>

namespace {
struct Entry {
    std::string name;
    ComponentRegistry::Factory factory;
    const char* cppName;
};
std::map<std::string, Entry>& Entries() {
    // Built on first use, since registrars in other source files may run before this file's
    // statics are set up.
    static auto* entries = new std::map<std::string, Entry>();
    return *entries;
}
}  // namespace

void ComponentRegistry::Add(const char* name, Factory factory, const char* cppName) {
    // Registering a name again overwrites its earlier entry.
    Entries()[name] = Entry{name, factory, cppName};
}

ComponentRegistry::Factory ComponentRegistry::Find(const std::string& name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : it->second.factory;
}

const char* ComponentRegistry::CppNameOf(const std::string& name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : it->second.cppName;
}

const char* ComponentRegistry::NameOf(Factory factory) {
    if (!factory) return nullptr;
    // Scans in name order, so a factory registered under two names reports the alphabetically
    // first.
    for (auto& [name, e] : Entries())
        if (e.factory == factory) return e.name.c_str();
    return nullptr;
}
