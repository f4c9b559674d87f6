/*
 * Builds, copies and searches object trees on top of the world. Instantiating and cloning hold a
 * `BuildScope` while they work, so that create and enable hooks wait until the tree is complete.
 * The searches by name and tag share one depth-first walk over active objects, which starts at the
 * roots.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/World.h"

namespace scene {
namespace {

Object& Build(const Template& recipe, Object& object) {
    const BuildScope scope;
    try {
        recipe.build(object);
    } catch (...) {
        // The half-built object is destroyed while the scope is still open, before the caller sees
        // the exception.
        object.Destroy();
        throw;
    }
    return object;
}

template <class Predicate>
Object* FirstActive(const std::vector<Object*>& objects, const Predicate& matches) {
    for (Object* object : objects) {
        // An inactive object hides its whole subtree from the walk.
        if (!object->IsActive()) continue;
        if (Object* found = matches(*object) ? object : FirstActive(object->Children(), matches)) return found;
    }
    return nullptr;
}

}  // namespace

Object& NewObject(std::string name, const Pose& pose) {
    Object& object = World::Get().NewObject(std::move(name), nullptr);
    object.SetLocalPose(pose);
    return object;
}

Object& Instantiate(const Template& recipe, const Pose& pose) {
    return Build(recipe, NewObject(recipe.name, pose));
}

Object& Instantiate(const Template& recipe, Object& parent, const Pose& localPose) {
    return Build(recipe, parent.AddChild(recipe.name, localPose));
}

Object& Clone(const Object& original, Object* parent) {
    const BuildScope scope;
    // Copied before the clone is added: with the original itself as `parent`, the clone would
    // otherwise join this list and be cloned in turn.
    const std::vector<Object*> children = original.Children();
    Object& clone = parent ? parent->AddChild(original.name) : NewObject(original.name);
    clone.tag = original.tag;
    clone.layer = original.layer;
    clone.SetLocalPose(original.LocalPose());
    clone.SetLocalScale(original.LocalScale());
    clone.SetActive(original.IsActiveSelf());
    for (const Component* component : original.Components()) component->CloneOnto(clone);
    for (const Object* child : children) Clone(*child, &clone);
    return clone;
}

Object* FindObject(std::string_view nameOrPath) {
    const size_t slash = nameOrPath.find('/');
    // For "Panel/Title", a "Panel" without a "Title" gives null, so the walk goes on to the next
    // "Panel". `Find` also passes through inactive objects, so the result may be inactive.
    const auto resolve = [&](Object& object) -> Object* {
        if (object.name != nameOrPath.substr(0, slash)) return nullptr;
        return slash == nameOrPath.npos ? &object : object.Find(nameOrPath.substr(slash + 1));
    };
    Object* start = FirstActive(Roots(), resolve);
    return start ? resolve(*start) : nullptr;
}

Object* FindWithTag(std::string_view tag) {
    return FirstActive(Roots(), [tag](const Object& object) { return object.HasTag(tag); });
}

std::vector<Object*> FindAllWithTag(std::string_view tag) {
    std::vector<Object*> found;
    FirstActive(Roots(), [&](Object& object) {
        if (object.HasTag(tag)) found.push_back(&object);
        // Reports no match, so that the walk goes on through all active objects.
        return false;
    });
    return found;
}

const std::vector<Object*>& Roots() {
    return World::Get().Roots();
}

int ObjectCount() {
    return World::Get().ObjectCount();
}

std::vector<Component*> FindMatching(bool (*matches)(Component*), Search search) {
    return World::Get().Find(matches, search);
}

}  // namespace scene
