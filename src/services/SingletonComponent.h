#pragma once
// SingletonComponent<T>: base of the components that exist once in the scene and are reached from
// everywhere through T::Instance() (T is the derived class itself). The component registers itself
// in its creation hook; a derived class that overrides Awake calls SingletonComponent<T>::Awake()
// first. Registration is never cleared: a registered component that has since been destroyed simply
// counts as absent, because the registration is a weak reference.
//
// The log names T by its namespace-qualified name with dots ("QuillmoorGames.WordGame.GameManager").
// T may provide `static std::string TypeName()`; otherwise the name comes from the C++ type.
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Log.h"

namespace QuillmoorGames::WordGame {

// The dotted, namespace-qualified name of a C++ type (gcc/clang mangled names are demangled).
std::string DottedTypeName(const std::type_info& type);

template <class T>
class SingletonComponent : public engine::Component {
  public:
    // The registered component (not owned), or none with a warning when nothing live is registered.
    static T* Instance() {
        T* registered = instance.Get();
        if (!registered)
            engine::Log::Warning("[SingletonComponent] Returning null instance for component of type " +
                                 Name() + ".");
        return registered;
    }
    // True while a live component is registered; never logs.
    static bool Exists() { return instance.Get() != nullptr; }

    void Awake() override { SetInstance(); }

  protected:
    // The first live T stays registered; a later one logs and stays unreachable through Instance().
    void SetInstance() {
        T* self = static_cast<T*>(this);
        T* registered = instance.Get();
        if (registered && registered != self) {
            engine::Log::Warning("[SingletonComponent] Instance already set for type " + Name());
            return;
        }
        instance = engine::ComponentRef<T>(self);
    }

  private:
    static std::string Name() {
        if constexpr (requires { T::TypeName(); })
            return std::string(T::TypeName());
        else
            return DottedTypeName(typeid(T));
    }

    static inline engine::ComponentRef<T> instance;
};

}  // namespace QuillmoorGames::WordGame
