#pragma once
#include <memory>
#include <string>

class Component;

// Component types by name, so content files can name them. A type is
// registered once in its source file:
//
//     REGISTER_COMPONENT(Brush)
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    static void Add(const char* name, Factory factory, const char* cppName);
    static Factory Find(const std::string& name);
    static const char* CppNameOf(const std::string& name);
    static const char* NameOf(Factory factory);
};

namespace registry_detail {
template <class T>
std::unique_ptr<Component> Make() { return std::make_unique<T>(); }
struct Registrar {
    Registrar(const char* name, ComponentRegistry::Factory f, const char* cppName) { ComponentRegistry::Add(name, f, cppName); }
};
}  // namespace registry_detail

#define TP_CONCAT_INNER(a, b) a##b
#define TP_CONCAT(a, b) TP_CONCAT_INNER(a, b)
#define REGISTER_COMPONENT_AS(Type, Name)                                                      \
    static const registry_detail::Registrar TP_CONCAT(component_registrar_, __COUNTER__)( \
        Name, &registry_detail::Make<Type>, typeid(Type).name())
#define REGISTER_COMPONENT(Type) REGISTER_COMPONENT_AS(Type, #Type)
