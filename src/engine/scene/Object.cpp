/*
 * Keeps the scene tree consistent while objects are switched, moved and destroyed. Each object
 * caches whether it is active; a change of its switch or its parent goes through `RefreshActive`,
 * which updates the subtree's flags before the world refreshes the affected components.
 * Destruction marks the whole subtree, then runs the hooks, then unlinks the objects. Roots have
 * the world's root list as their siblings.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

Object::Object(std::string name) : name(std::move(name)) {}

Object::~Object() = default;

void Object::SetLayerOfSubtree(Layer newLayer) {
    ForEachInSubtree([newLayer](Object& object) { object.layer = newLayer; });
}

void Object::SetActive(bool on) {
    if (on == activeSelf || !IsAlive()) return;
    activeSelf = on;
    RefreshActive();
}

void Object::RefreshActive() {
    std::vector<Component*> affected;
    PropagateActive(affected);
    World::Get().Refresh(std::move(affected));
}

// An unchanged object ends the descent, since its descendants depend on nothing else above them:
// switching on a child of an inactive parent affects no component.
void Object::PropagateActive(std::vector<Component*>& affected) {
    const bool nowActive = activeSelf && (!parent || parent->active);
    if (nowActive == active) return;
    active = nowActive;
    affected.insert(affected.end(), components.begin(), components.end());
    for (Object* child : children) child->PropagateActive(affected);
}

void Object::Destroy() {
    std::vector<Object*> doomed;
    Condemn(doomed);

    std::vector<Component*> ending;
    for (const Object* object : doomed)
        ending.insert(ending.end(), object->components.begin(), object->components.end());
    // Components already being destroyed drop out here, so that none is taken through the passes
    // below twice.
    std::erase_if(ending, [](Component* component) { return std::exchange(component->dying, true); });
    // Each pass covers the whole list before the next begins, so the destroy hooks run before any
    // component in it is buried.
    for (Component* component : ending) component->Refresh();
    for (Component* component : ending) component->RunDestroyHook();
    for (Component* component : ending) component->Bury();
    for (Object* object : doomed) object->Bury();
}

// The exchange makes a nested `Destroy` from a hook pass over objects already condemned. Parents
// precede their children in `doomed`.
void Object::Condemn(std::vector<Object*>& doomed) {
    if (std::exchange(dying, true)) return;
    doomed.push_back(this);
    for (Object* child : children) child->Condemn(doomed);
}

void Object::Bury() {
    // `Siblings` goes through `parent`, so this must come before `parent` is cleared.
    if (!parent || parent->IsAlive()) std::erase(Siblings(), this);
    Expire();
    parent = nullptr;
    active = false;
    // A hook may have put something new below the dying object.
    for (Object* child : std::exchange(children, {})) child->Destroy();
    World::Get().Bury(*this);
}

void Object::DestroyChildren() {
    // Walks a copy, because a destroyed child removes itself from `children`.
    for (Object* child : std::vector(children)) child->Destroy();
}

void Object::KeepAcrossScenes() {
    // Comes first, because `SetParent` recomputes `kept`.
    SetParent(nullptr);
    kept = true;
}

Object& Object::AddChild(std::string childName, const Pose& localPose) {
    Object& child = World::Get().NewObject(std::move(childName), IsAlive() ? this : nullptr);
    child.layer = layer;
    child.SetLocalPose(localPose);
    // Below a dead object the child is made as a root and destroyed at once, so the caller still
    // gets a reference.
    if (!IsAlive()) child.Destroy();
    return child;
}

void Object::SetParent(Object* newParent, Keep keep) {
    if (newParent == parent || dying) return;
    if (newParent && !newParent->IsAlive()) return Destroy();
    if (newParent && newParent->IsWithin(*this)) throw std::logic_error(name + " cannot become a child of itself");

    const Pose pose = WorldPose();
    const Vec3 scale = WorldScale();
    // A child taken out of a kept tree stays kept as a root. This reads the old root's flag, so it
    // must precede the change of `parent`.
    kept = !newParent && IsKeptAcrossScenes();
    std::erase(Siblings(), this);
    parent = newParent;
    Siblings().push_back(this);
    MarkStale();
    if (keep == Keep::WorldPose) {
        SetPose(pose);
        const Vec3 inherited = parent ? parent->WorldScale() : Vec3(1);
        // World scale 2 under a parent of scale 4 becomes local scale 0.5. If the parent has a
        // zero axis, the local scale stays as it was.
        if (inherited.x * inherited.y * inherited.z != 0) SetLocalScale(scale / inherited);
    }
    RefreshActive();
    World::Get().NoteTreeChange();
}

Object& Object::Root() const {
    return parent ? parent->Root() : const_cast<Object&>(*this);
}

bool Object::IsWithin(const Object& other) const {
    return this == &other || (parent && parent->IsWithin(other));
}

Object* Object::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children[index] : nullptr;
}

std::vector<Object*>& Object::Siblings() const {
    return parent ? parent->children : World::Get().roots;
}

int Object::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Object::SetSiblingIndex(int index) {
    if (dying) return;
    std::vector<Object*>& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts without this object: among three others, 9 is clamped to 3, the end.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
    World::Get().NoteTreeChange();
}

Object* Object::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (Object* child : children) {
        if (child->name != path.substr(0, slash)) continue;
        // A child with the right name but without the rest of the path does not end the search;
        // its next namesake is tried.
        if (Object* found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* Object::FindDescendant(std::string_view wanted) const {
    for (Object* child : children) {
        if (Object* found = child->name == wanted ? child : child->FindDescendant(wanted)) return found;
    }
    return nullptr;
}

std::string Object::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void Object::ForEachInSubtree(const std::function<void(Object&)>& visit, Search search) {
    visit(*this);
    for (Object* child : children) {
        if (child->IsSearched(search)) child->ForEachInSubtree(visit, search);
    }
}

void Object::Adopt(Component* component) {
    component->object = this;
    components.push_back(component);
    World::Get().Add(*component);
    if (dying) return component->Destroy();
    component->Refresh();
}

std::shared_ptr<const void> Object::KeepInMemory() const {
    // The token's deleter frees nothing; it only takes back this count when the last copy goes.
    ++keepTokens;
    return {this, [](const Object* object) { --object->keepTokens; }};
}
