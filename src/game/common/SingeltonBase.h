#pragma once

#include <type_traits>

#include "engine/core/TypeName.h"
#include "engine/scene/Scene.h"

/// Marks a manager that `Instance` creates when the scenes have none.
struct IAutoCreateSingleton {};

/// Base of the shared managers. The first `T` survives scene loads; a copy that a later scene brings destroys its
/// whole object, so give each manager an object of its own.
template <class T>
class SingeltonBase : public Component {
public:
    /// Null when there is none and `T` is not an `IAutoCreateSingleton`.
    static Ref<T> Instance() {
        if constexpr (std::is_base_of_v<IAutoCreateSingleton, T>) {
            if (!TryGetExisting()) instance = scene::NewObject(TypeNameOf(typeid(T))).template Add<T>();
        }
        return TryGetExisting();
    }

    static Ref<T> TryGetExisting() {
        if (!instance) instance = scene::Find<T>();
        return instance;
    }

protected:
    /// An override calls this first, and goes on only if `IsInstance()`.
    void OnCreate() override {
        if (instance && !IsInstance()) return GetObject().Destroy();
        instance = static_cast<T*>(this);
        GetObject().KeepAcrossScenes();
    }

    /// False for a surplus copy.
    bool IsInstance() const { return instance.Get() == this; }

private:
    static inline Ref<T> instance;
};
