#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transform.h"

class Component;

/// Whether a search also looks at inactive objects.
enum class Search { ActiveOnly, IncludeInactive };

/// What stays the same when an object gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// A node of the scene tree, which carries components. Made by `scene::NewObject` and `AddChild`.
/// Pointers and references to objects and components are good for the frame; store them as `Ref`.
class Object final : public Transform, public Referable {
public:
    std::string name;
    std::string tag;
    Layer layer = Layer::Default;

    ~Object();

    bool HasTag(std::string_view wanted) const { return tag == wanted; }
    void SetLayerOfSubtree(Layer newLayer);

    /// The object's own switch, and whether it and all above it are switched on.
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActive() const { return active; }
    void SetActive(bool on);

    /// Runs the disable and destroy hooks of the subtree, then makes every handle to it null.
    void Destroy();
    void DestroyChildren();

    /// Makes this a root object that survives scene loads.
    void KeepAcrossScenes();
    bool IsKeptAcrossScenes() const { return Root().kept; }

    /// Adds a last child, on this object's layer.
    Object& AddChild(std::string childName, const Pose& localPose = {});
    void SetParent(Object* newParent, Keep keep = Keep::WorldPose);
    Object& Root() const;

    /// True for `other` itself too.
    bool IsWithin(const Object& other) const;

    /// Null when out of range.
    Object* Child(int index) const;
    int ChildCount() const { return static_cast<int>(children.size()); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    /// Follows a path of child names, "Panel/Title", through inactive objects too.
    Object* Find(std::string_view path) const;

    /// The first descendant with this name, depth first, active or not.
    Object* FindDescendant(std::string_view wanted) const;
    std::string Path() const;

    /// Visits this object and its descendants, parents first. The visitor must not change the tree.
    void ForEachInSubtree(const std::function<void(Object&)>& visit, Search search = Search::IncludeInactive);

    /// Outside a `BuildScope` an active object runs the new component's create and enable hooks at once.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        Adopt(component);
        return *component;
    }

    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }

    const std::vector<Component*>& Components() const { return components; }

    /// The first component that is a `T`, which may be a base class or an interface.
    template <class T>
    T* Get() const {
        for (Component* component : components) {
            if (T* match = dynamic_cast<T*>(component)) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }

    /// Looks on this object, then up the tree.
    template <class T>
    T* GetInParent() const {
        T* found = Get<T>();
        return found || !parent ? found : parent->GetInParent<T>();
    }

    /// Looks on this object, then depth first below it. Active means switched on from here down.
    template <class T>
    T* GetInChildren(Search search = Search::ActiveOnly) const {
        if (T* found = Get<T>()) return found;
        for (const Object* child : children) {
            if (!child->IsSearched(search)) continue;
            if (T* found = child->GetInChildren<T>(search)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> found;
        CollectInSubtree(found, search);
        return found;
    }

    /// Keeps the memory of this object and its components, though not their life, while the token lives.
    std::shared_ptr<const void> KeepInMemory() const;

private:
    friend class Component;
    friend class World;

    explicit Object(std::string name);

    bool IsSearched(Search search) const { return activeSelf || search == Search::IncludeInactive; }

    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (Component* component : components) {
            if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
        }
    }

    template <class T>
    void CollectInSubtree(std::vector<T*>& found, Search search) const {
        Collect(found);
        for (const Object* child : children) {
            if (child->IsSearched(search)) child->CollectInSubtree(found, search);
        }
    }

    void Adopt(Component* component);
    std::vector<Object*>& Siblings() const;
    void RefreshActive();
    void PropagateActive(std::vector<Component*>& affected);
    void Condemn(std::vector<Object*>& doomed);
    void Bury();

    std::vector<Component*> components;
    mutable int keepTokens = 0;
    bool activeSelf = true;
    bool active = true;
    bool kept = false;
    bool dying = false;
};
