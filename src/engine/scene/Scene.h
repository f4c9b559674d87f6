#pragma once

#include "engine/core/TypeName.h"
#include "engine/scene/BuildScope.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

/// Making and finding objects. Loading scenes is in SceneLoad.h.
namespace scene {

/// A new root object of the current scene.
Object& NewObject(std::string name, const Pose& pose = {});

/// A new root object that is named after its one component, as a manager that survives scene loads needs.
template <class T>
T& NewManager() {
    return NewObject(TypeNameOf(typeid(T))).Add<T>();
}

/// Builds a template as a root object. Its create and enable hooks have run on return, unless a `BuildScope` is open.
Object& Instantiate(const Template& recipe, const Pose& pose = {});
Object& Instantiate(const Template& recipe, Object& parent, const Pose& localPose = {});

/// Copies a subtree with those of its components that implement `CloneOnto`, at the same local pose.
Object& Clone(const Object& original, Object* parent);

/// The first active object with this name; or, for "Panel/Title", what lies at that path below such an object.
Object* FindObject(std::string_view nameOrPath);
Object* FindWithTag(std::string_view tag);
std::vector<Object*> FindAllWithTag(std::string_view tag);

const std::vector<Object*>& Roots();
int ObjectCount();

std::vector<Component*> FindMatching(bool (*matches)(Component*), Search search);

/// Every component that is a `T`, oldest first.
template <class T>
std::vector<T*> FindAll(Search search = Search::ActiveOnly) {
    std::vector<T*> found;
    for (Component* match : FindMatching([](Component* any) { return dynamic_cast<T*>(any) != nullptr; }, search)) {
        found.push_back(dynamic_cast<T*>(match));
    }
    return found;
}

template <class T>
T* Find(Search search = Search::ActiveOnly) {
    const std::vector<T*> found = FindAll<T>(search);
    return found.empty() ? nullptr : found.front();
}

}  // namespace scene

/// Switches an object on or off if it exists.
inline void SetActive(Object* object, bool on) {
    if (object) object->SetActive(on);
}
