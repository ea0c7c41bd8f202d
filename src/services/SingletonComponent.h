#pragma once
// SingletonComponent<T>: base of the components that exist once in the scene and are reached from
// everywhere through T::Instance() (T is the derived class itself). The component registers itself
// in its creation hook; a derived class that overrides Awake calls SingletonComponent<T>::Awake()
// first. Registration is never cleared: a registered component that has since been destroyed simply
// counts as absent, because the registration is a weak reference.
//
// The log names T by its namespace-qualified name with dots ("QuillmoorGames.WordGame.GameManager").
// T may provide `static std::string TypeName()`; otherwise the name comes from the C++ type.
//
// What a second live T does is the second template argument. The advert classes keep their own
// accessor names as fields (AdManager::inst, FacebookAdsManager::Inst) through InstanceField.
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace QuillmoorGames::WordGame {

// The dotted, namespace-qualified name of a C++ type (gcc/clang mangled names are demangled).
std::string DottedTypeName(const std::type_info& type);

// What a T created while another live T is registered does.
enum class SecondInstance {
    StaysUnreachable,  // logs; the first stays registered (GameManager, UIScreenController, AdsController)
    DestroysItsNode,   // silently removes its own node; the first stays (AdmobManger, FacebookAdsManager)
    TakesOver,         // silently becomes the registered one (AdManager, GetDataFromAPI)
};

template <class T, SecondInstance second = SecondInstance::StaysUnreachable>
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

    // A class-wide field that reads like a pointer to the registered component (not owned): null,
    // without a log line, when none is live.
    struct InstanceField {
        operator T*() const { return instance.Get(); }  // NOLINT: implicit on purpose, like a pointer
        T* operator->() const { return instance.Get(); }
    };

    void Awake() override { SetInstance(); }

  protected:
    // Registers this component, unless another live T is registered: then as `second` says.
    void SetInstance() {
        T* self = static_cast<T*>(this);
        T* registered = instance.Get();
        if (registered && registered != self) {
            if constexpr (second == SecondInstance::StaysUnreachable) {
                engine::Log::Warning("[SingletonComponent] Instance already set for type " + Name());
                return;
            } else if constexpr (second == SecondInstance::DestroysItsNode) {
                GetNode()->Destroy();
                return;
            }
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
