/*
 * Owns the scene's objects and takes them through copying, hooks, destruction and release. A copy
 * is first built inert, with its children held by their parent and its handles remapped, then
 * adopted into the object list, and only then woken and enabled. Enabled components join lists
 * that drive the start and update passes. Destroying runs the closing hooks and marks targets dead
 * at once, but memory is kept until FlushDestroyed, so raw pointers held by loops further up the
 * call stack stay readable meanwhile.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace grim {

namespace {

// Points handles that targeted the source hierarchy at the matching copies.
class RemapVisitor : public FieldVisitor {
public:
    // Holds a reference to the map, which must be complete before the visit and outlive it.
    explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& iMap) : mMap(iMap) {}
    void Reference(const char*, RefBase& ioRef, const RefTarget&) override { Remap(ioRef); }
    void References(const char*, RefList& ioList) override {
        for (size_t i = 0; i < ioList.Size(); ++i) Remap(ioList.At(i));
    }

private:
    void Remap(RefBase& ioRef) {
        // Looks up by the raw target, so a handle needs no live target to be matched. Empty
        // handles and those pointing outside the copied hierarchy are not in the map and stay as
        // they are.
        auto found = mMap.find(ioRef.rawTarget());
        if (found != mMap.end()) ioRef.Retarget(found->second);
    }
    const std::unordered_map<const Object*, Object*>& mMap;
};

// Lists an object's components before those of its children, which makes parents run their hooks
// first in InstantiateMapped.
void CollectComponents(SceneObject& iObject, std::vector<Component*>& outComponents) {
    for (const auto& component : iObject.components()) outComponents.push_back(component.get());
    for (Transform* child : iObject.transform().children()) CollectComponents(child->sceneObject(), outComponents);
}

}  // namespace

Scene::Scene() = default;

Scene::~Scene() { DestroyAll(); }

void Scene::DestroyAll() {
    // A copy, because Destroy takes roots out of the list being walked. A hook may already have
    // destroyed a later root, hence the check for life below.
    std::vector<SceneObject*> roots = this->roots();
    for (SceneObject* root : roots) {
        if (root->IsAlive()) Destroy(*root);
    }
    FlushDestroyed();
}

const std::vector<SceneObject*>& Scene::roots() const {
    // Each object stores its own slot in the list, so compacting needs access to that field to
    // keep it in step with the new position.
    mRoots.Compact([](SceneObject& iObject) -> size_t& { return iObject.mRootSlot; });
    return mRoots.items();
}

void Scene::AddRoot(SceneObject& iObject) { mRoots.Add(iObject, iObject.mRootSlot); }

void Scene::RemoveRoot(SceneObject& iObject) { mRoots.Remove(iObject.mRootSlot); }

Ref<SceneObject> Scene::CreateObject(const std::string& iName, Transform* iParent) {
    Transform::RequireLiveParent(iParent);
    SceneObject& object = Adopt(std::make_unique<SceneObject>(iName), iParent);
    return object.ref();
}

// Takes ownership and records the object's place in mObjects, which Destroy later uses to remove
// it without a search. Without a parent the object becomes a root.
SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> iObject, Transform* iParent) {
    SceneObject& object = *iObject;
    ++mStructureRevision;
    object.mScene = this;
    object.mSceneIndex = mObjects.size();
    mObjects.push_back(std::move(iObject));
    if (iParent) {
        object.transform().SetParent(iParent, false);
    } else {
        AddRoot(object);
    }
    return object;
}

// Moves inert children, which their parent owned until now, into mObjects, level by level. They
// are already attached to their parents, so none is added to the roots.
void Scene::AdoptHierarchy(SceneObject& iObject) {
    std::vector<std::unique_ptr<SceneObject>> children = std::move(iObject.mInertChildren);
    iObject.mInertChildren.clear();
    for (auto& child : children) {
        SceneObject& raw = *child;
        raw.mScene = this;
        raw.mSceneIndex = mObjects.size();
        mObjects.push_back(std::move(child));
        AdoptHierarchy(raw);
    }
}

// Enters a component into the lists its type needs. mStarted survives leaving and joining again,
// so a component that has started is not queued for a second start.
void Scene::JoinHookLists(Component& iComponent) {
    const ComponentType& type = iComponent.type();
    if (!iComponent.mStarted) {
        // A type without a start hook is started at once; one with it starts in the next pass.
        if (type.overridesStart) {
            mStarting.Add(iComponent, iComponent.mStartSlot);
        } else {
            iComponent.mStarted = true;
        }
    }
    if (type.overridesUpdate) mUpdating.Add(iComponent, iComponent.mUpdateSlot);
    // A component has a single tracked slot, so it joins just the first list whose type matches.
    // LeaveHookLists searches in the same order to find that list again; the two loops must stay
    // alike.
    for (auto& tracked : mTracked) {
        if (type.IsA(*tracked->type)) {
            tracked->components.Add(iComponent, iComponent.mTrackedSlot);
            break;
        }
    }
}

void Scene::LeaveHookLists(Component& iComponent) {
    mStarting.Remove(iComponent.mStartSlot);
    mUpdating.Remove(iComponent.mUpdateSlot);
    if (iComponent.mTrackedSlot == SlotList<Component>::NoSlot) return;
    for (auto& tracked : mTracked) {
        if (iComponent.type().IsA(*tracked->type)) {
            tracked->components.Remove(iComponent.mTrackedSlot);
            return;
        }
    }
}

const SlotList<Component>& Scene::Track(const ComponentType& iType) {
    for (auto& tracked : mTracked) {
        if (tracked->type == &iType) return tracked->components;
    }
    // Held by pointer so that the list reference returned to callers stays valid when mTracked
    // grows.
    mTracked.push_back(std::make_unique<Tracked>(Tracked{&iType, {}}));
    Tracked& tracked = *mTracked.back();
    // Tracking may begin late: components already enabled are gathered here, later ones arrive
    // through JoinHookLists. Those with a slot in another tracked list are passed over, as their
    // slot is in use.
    for (const auto& object : mObjects) {
        for (const auto& component : object->mComponents) {
            if (component->mEnableHookRan && component->mTrackedSlot == SlotList<Component>::NoSlot &&
                component->type().IsA(iType)) {
                tracked.components.Add(*component, component->mTrackedSlot);
            }
        }
    }
    return tracked.components;
}

// Copies one object and recurses into its living children, noting each source and its copy in
// ioMap. No handle is remapped yet, since a component may refer to a child that has not been
// copied so far.
void Scene::CopyHierarchy(const SceneObject& iSource, SceneObject& outCopy, CopyMap& ioMap) {
    outCopy.mLayer = iSource.mLayer;
    outCopy.mActiveSelf = iSource.mActiveSelf;
    outCopy.RefreshActive();
    Transform& copyTransform = outCopy.transform();
    const Transform& sourceTransform = iSource.transform();
    copyTransform.mLocalPosition = sourceTransform.mLocalPosition;
    copyTransform.mLocalRotation = sourceTransform.mLocalRotation;
    copyTransform.mLocalScale = sourceTransform.mLocalScale;
    copyTransform.mLocalEulerHint = sourceTransform.mLocalEulerHint;
    copyTransform.mEulerHintValid = sourceTransform.mEulerHintValid;
    copyTransform.MarkDirty();
    ioMap[&iSource] = &outCopy;
    ioMap[&sourceTransform] = &copyTransform;
    // Index 0 is the transform, which the new object already has; its fields were copied by hand
    // above.
    for (size_t i = 1; i < iSource.mComponents.size(); ++i) {
        const Component& component = *iSource.mComponents[i];
        if (!component.IsAlive()) continue;
        std::unique_ptr<Component> clone = component.Clone();
        ioMap[&component] = clone.get();
        outCopy.Attach(std::move(clone), false);
    }
    for (const Transform* child : sourceTransform.children()) {
        if (!child->IsAlive()) continue;
        const SceneObject& childSource = child->sceneObject();
        CopyHierarchy(childSource, outCopy.CreateInertChild(childSource.name()), ioMap);
    }
}

std::unique_ptr<SceneObject> Scene::CloneInert(const SceneObject& iSource) {
    CopyMap map;
    return CloneInertMapped(iSource, map);
}

// Copies the whole hierarchy first and remaps afterwards, when the map knows the copies of all
// living parts. The result belongs to no scene and none of its hooks are run here.
std::unique_ptr<SceneObject> Scene::CloneInertMapped(const SceneObject& iSource, CopyMap& outMap) {
    auto copy = std::make_unique<SceneObject>(iSource.name());
    CopyHierarchy(iSource, *copy, outMap);
    std::vector<Component*> components;
    CollectComponents(*copy, components);
    RemapVisitor remap(outMap);
    for (Component* component : components) component->VisitFields(remap);
    return copy;
}

Ref<SceneObject> Scene::Instantiate(const SceneObject& iSource, Transform* iParent, bool iWorldPositionStays, int iLayer) {
    CopyMap map;
    return InstantiateMapped(iSource, iParent, iWorldPositionStays, iLayer, map).ref();
}

// Copies the component's whole scene object, children included, and uses the map to find the
// matching component in the copy. The -1 keeps the source's layers.
Component* Scene::InstantiateCopyOf(const Component& iComponent, Transform* iParent, bool iWorldPositionStays) {
    if (!iComponent.IsAlive() || !iComponent.HasSceneObject()) return nullptr;
    CopyMap map;
    InstantiateMapped(iComponent.sceneObject(), iParent, iWorldPositionStays, -1, map);
    auto found = map.find(&iComponent);
    return found == map.end() ? nullptr : static_cast<Component*>(found->second);
}

SceneObject& Scene::InstantiateMapped(const SceneObject& iSource, Transform* iParent, bool iWorldPositionStays, int iLayer,
                                      CopyMap& outMap) {
    Transform::RequireLiveParent(iParent);
    // Layers run from 0 to 31; a negative value means the source's own layers are kept. The check
    // comes before anything is copied.
    if (iLayer > 31) throw ArgumentOutOfRangeError("iLayer", std::to_string(iLayer));
    std::unique_ptr<SceneObject> copy = CloneInertMapped(iSource, outMap);
    if (iLayer >= 0) copy->SetLayerRecursively(iLayer);
    SceneObject& root = *copy;
    // The copy's world pose is the source's local pose under the new parent unless asked otherwise.
    const glm::vec3 position = iWorldPositionStays ? iSource.transform().position() : root.transform().localPosition();
    const glm::quat rotation = iWorldPositionStays ? iSource.transform().rotation() : root.transform().localRotation();
    Adopt(std::move(copy), nullptr);
    AdoptHierarchy(root);
    if (iParent) {
        RemoveRoot(root);
        root.transform().SetParent(iParent, false);
        if (iWorldPositionStays) {
            root.transform().SetPosition(position);
            root.transform().SetRotation(rotation);
        }
    }
    // The list is gathered once, so components added by the hooks below are not in it. A hook may
    // also destroy listed ones; they are not freed before FlushDestroyed, so asking IsAlive is
    // still valid.
    std::vector<Component*> components;
    CollectComponents(root, components);
    for (Component* component : components) {
        if (component->IsAlive()) HookGuard::Run([component] { component->Awake(); });
    }
    // Enabling waits until the Awake loop is through, so an enable hook finds the rest of the copy
    // awake. mEnableHookRan skips components that an earlier hook has already enabled.
    for (Component* component : components) {
        if (component->IsAlive() && component->isActiveAndEnabled() && !component->mEnableHookRan) {
            component->RunEnableHook();
        }
    }
    return root;
}

// Keeps the root list equal to the objects without a parent. A move from one parent to another
// changes just the revision.
void Scene::OnParentChanged(Transform& iTransform, Transform* iOldParent) {
    ++mStructureRevision;
    SceneObject& object = iTransform.sceneObject();
    if (!iOldParent && iTransform.parent()) {
        RemoveRoot(object);
    } else if (iOldParent && !iTransform.parent()) {
        AddRoot(object);
    }
}

Ref<SceneObject> Scene::FindRoot(const std::string& iName) const {
    for (SceneObject* root : roots()) {
        if (root->IsAlive() && root->name() == iName) return root->ref();
    }
    return {};
}

// Takes one object through disable hooks, OnDestroy and death, then does the same for its
// children. Each stage finishes for all components before the next begins, so an OnDestroy can
// still reach its siblings through live handles.
void Scene::DestroyHierarchy(SceneObject& iObject, std::vector<SceneObject*>& outDestroyed) {
    outDestroyed.push_back(&iObject);
    iObject.mDestroying = true;
    // Hooks of a dying object cannot remove its components (their destroys are refused) and a component
    // added now is born dead, so walking by index sees each one once.
    std::vector<std::unique_ptr<Component>>& components = iObject.mComponents;
    for (size_t i = 0; i < components.size(); ++i) components[i]->mDestroying = true;
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i]->mEnableHookRan) components[i]->RunDisableHook();
    }
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (component->IsAlive()) HookGuard::Run([component] { component->OnDestroy(); });
    }
    for (size_t i = 0; i < components.size(); ++i) components[i]->MarkDead();
    iObject.MarkDead();
    iObject.mActiveInHierarchy = false;
    const std::vector<Transform*>& children = iObject.transform().mChildren;
    // A child's hooks may take entries out of this list and shift others to an index already
    // passed. With A, B, C and i at 1, losing A could put C at 1, and the step to 2 would miss it.
    // So a changed removal count restarts the walk: i wraps from the largest size_t to 0, and
    // children already dead or dying are skipped.
    size_t removals = iObject.transform().mChildRemovals;
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->sceneObject();
        if (child.IsAlive() && !child.mDestroying) DestroyHierarchy(child, outDestroyed);
        if (removals != iObject.transform().mChildRemovals) {
            removals = iObject.transform().mChildRemovals;
            i = static_cast<size_t>(-1);
        }
    }
}

// Does nothing for an object that is dead, already being destroyed or in another scene, so
// repeated calls and calls from its own hooks are harmless.
void Scene::Destroy(SceneObject& iObject) {
    if (!iObject.IsAlive() || iObject.mDestroying || iObject.mScene != this) return;
    Transform& transform = iObject.transform();
    if (transform.parent()) {
        transform.DetachFromParent();
    } else {
        RemoveRoot(iObject);
    }
    // A hook may destroy more meanwhile: each call handles its own stretch of the shared list.
    const size_t first = mDestroying.size();
    DestroyHierarchy(iObject, mDestroying);
    for (size_t i = first; i < mDestroying.size(); ++i) {
        SceneObject* object = mDestroying[i];
        const size_t index = object->mSceneIndex;
        // The stored index counts only if that place still holds this very object.
        if (index >= mObjects.size() || mObjects[index].get() != object) continue;
        mDestroyedObjects.push_back(std::move(mObjects[index]));
        // Fills the gap with the last object instead of shifting the rest: with five objects and
        // index 1 removed, the one at 4 moves to 1 and its mSceneIndex becomes 1. The order of
        // mObjects is therefore not kept.
        if (index + 1 != mObjects.size()) {
            mObjects[index] = std::move(mObjects.back());
            mObjects[index]->mSceneIndex = index;
        }
        mObjects.pop_back();
    }
    // Cuts the list back to where this call began, leaving the entries of an outer Destroy in
    // place.
    mDestroying.resize(first);
}

void Scene::Destroy(Component& iComponent) {
    if (!iComponent.IsAlive() || iComponent.mDestroying || !iComponent.mSceneObject ||
        iComponent.mSceneObject->mScene != this) {
        return;
    }
    // Copying relies on the transform being component 0 of its object, so it can go only together
    // with the object.
    if (iComponent.IsA<Transform>()) {
        Log::Error("A transform cannot be destroyed; destroy its scene object instead");
        return;
    }
    // Set before the hooks, so a hook that destroys the same component again returns at the check
    // above. The component stays alive for its handles until OnDestroy is over.
    iComponent.mDestroying = true;
    if (iComponent.mEnableHookRan) iComponent.RunDisableHook();
    HookGuard::Run([&iComponent] { iComponent.OnDestroy(); });
    iComponent.MarkDead();
    iComponent.mSceneObject->RemoveComponent(&iComponent);
}

void Scene::RunStartAndUpdateHooks() {
    // Components that join during the pass wait for the next one.
    const size_t starting = mStarting.size();
    const size_t updating = mUpdating.size();
    for (size_t i = 0; i < starting; ++i) {
        Component* component = mStarting[i];
        if (!component) continue;
        // Unlisted and marked as started before the hook runs, so a Start that disables and
        // enables its own component does not queue it again.
        mStarting.Remove(component->mStartSlot);
        component->mStarted = true;
        HookGuard::Run([component] { component->Start(); });
    }
    for (size_t i = 0; i < updating; ++i) {
        Component* component = mUpdating[i];
        // A component started in the loop above can get its first Update in this same pass; one
        // still waiting for its start is skipped.
        if (component && component->mStarted) HookGuard::Run([component] { component->Update(); });
    }
    // Compacting waits until both loops are done, because it may move entries while they count by
    // index.
    mStarting.Compact([](Component& iComponent) -> size_t& { return iComponent.mStartSlot; });
    mUpdating.Compact([](Component& iComponent) -> size_t& { return iComponent.mUpdateSlot; });
}

void Scene::FlushDestroyed() {
    for (auto& tracked : mTracked) {
        tracked->components.Compact([](Component& iComponent) -> size_t& { return iComponent.mTrackedSlot; });
    }
    // Freeing may run destructors that destroy more; repeat until nothing is left.
    for (int round = 0; round < 16; ++round) {
        if (mDestroyedObjects.empty() && mDestroyedComponents.empty() && mDeferredDeletes.empty()) return;
        // The lists are moved to locals and the members emptied before anything is freed, so
        // whatever the destructors add lands in fresh lists for the next round. After 16 rounds
        // the remainder stays queued for the next call.
        auto objects = std::move(mDestroyedObjects);
        auto components = std::move(mDestroyedComponents);
        auto deletes = std::move(mDeferredDeletes);
        mDestroyedObjects.clear();
        mDestroyedComponents.clear();
        mDeferredDeletes.clear();
        deletes.clear();
        components.clear();
        objects.clear();
    }
}

}  // namespace grim
