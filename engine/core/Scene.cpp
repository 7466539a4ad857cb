#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace grim {

namespace {

// Points handles that targeted the source hierarchy at the matching copies.
class RemapVisitor : public FieldVisitor {
public:
    explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& iMap) : mMap(iMap) {}
    void Reference(const char*, RefBase& ioRef, const std::type_info&) override { Remap(ioRef); }
    void References(const char*, RefList& ioList) override {
        for (size_t i = 0; i < ioList.Size(); ++i) Remap(ioList.At(i));
    }

private:
    void Remap(RefBase& ioRef) {
        auto found = mMap.find(ioRef.rawTarget());
        if (found != mMap.end()) ioRef.Retarget(found->second);
    }
    const std::unordered_map<const Object*, Object*>& mMap;
};

void CollectComponents(SceneObject& iObject, std::vector<Component*>& outComponents) {
    for (const auto& component : iObject.components()) outComponents.push_back(component.get());
    for (Transform* child : iObject.transform().children()) CollectComponents(child->sceneObject(), outComponents);
}

}  // namespace

Scene::Scene() = default;

Scene::~Scene() { DestroyAll(); }

void Scene::DestroyAll() {
    std::vector<SceneObject*> roots = mRoots;
    for (SceneObject* root : roots) {
        if (root->IsAlive()) Destroy(*root);
    }
    FlushDestroyed();
}

Ref<SceneObject> Scene::CreateObject(const std::string& iName, Transform* iParent) {
    Transform::RequireLiveParent(iParent);
    SceneObject& object = Adopt(std::make_unique<SceneObject>(iName), iParent);
    return object.ref();
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> iObject, Transform* iParent) {
    SceneObject& object = *iObject;
    object.mScene = this;
    object.mSceneIndex = mObjects.size();
    mObjects.push_back(std::move(iObject));
    for (auto& component : object.mComponents) RegisterComponent(*component);
    if (iParent) {
        object.transform().SetParent(iParent, false);
    } else {
        mRoots.push_back(&object);
    }
    return object;
}

void Scene::AdoptHierarchy(SceneObject& iObject) {
    std::vector<std::unique_ptr<SceneObject>> children = std::move(iObject.mInertChildren);
    iObject.mInertChildren.clear();
    for (auto& child : children) {
        SceneObject& raw = *child;
        raw.mScene = this;
        raw.mSceneIndex = mObjects.size();
        mObjects.push_back(std::move(child));
        for (auto& component : raw.mComponents) RegisterComponent(*component);
        AdoptHierarchy(raw);
    }
}

void Scene::RegisterComponent(Component& iComponent) {
    iComponent.mSceneSlot = mComponents.size();
    mComponents.push_back(&iComponent);
}

void Scene::CopyHierarchy(const SceneObject& iSource, SceneObject& outCopy,
                          std::unordered_map<const Object*, Object*>& ioMap) {
    outCopy.mLayer = iSource.mLayer;
    outCopy.mActiveSelf = iSource.mActiveSelf;
    Transform& copyTransform = outCopy.transform();
    const Transform& sourceTransform = iSource.transform();
    copyTransform.mLocalPosition = sourceTransform.mLocalPosition;
    copyTransform.mLocalRotation = sourceTransform.mLocalRotation;
    copyTransform.mLocalScale = sourceTransform.mLocalScale;
    copyTransform.mLocalEulerHint = sourceTransform.mLocalEulerHint;
    copyTransform.mEulerHintValid = sourceTransform.mEulerHintValid;
    copyTransform.mWorldDirty = true;
    ioMap[&iSource] = &outCopy;
    ioMap[&sourceTransform] = &copyTransform;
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
    auto copy = std::make_unique<SceneObject>(iSource.name());
    std::unordered_map<const Object*, Object*> map;
    CopyHierarchy(iSource, *copy, map);
    std::vector<Component*> components;
    CollectComponents(*copy, components);
    RemapVisitor remap(map);
    for (Component* component : components) component->VisitFields(remap);
    return copy;
}

Ref<SceneObject> Scene::Instantiate(const SceneObject& iSource, Transform* iParent, bool iWorldPositionStays) {
    Transform::RequireLiveParent(iParent);
    std::unique_ptr<SceneObject> copy = CloneInert(iSource);
    SceneObject& root = *copy;
    // The copy's world pose is the source's local pose under the new parent unless asked otherwise.
    const glm::vec3 position = iWorldPositionStays ? iSource.transform().position() : root.transform().localPosition();
    const glm::quat rotation = iWorldPositionStays ? iSource.transform().rotation() : root.transform().localRotation();
    Adopt(std::move(copy), nullptr);
    AdoptHierarchy(root);
    if (iParent) {
        mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), &root), mRoots.end());
        root.transform().SetParent(iParent, false);
        if (iWorldPositionStays) {
            root.transform().SetPosition(position);
            root.transform().SetRotation(rotation);
        }
    }
    std::vector<Component*> components;
    CollectComponents(root, components);
    for (Component* component : components) {
        if (component->IsAlive()) HookGuard::Run([component] { component->Awake(); });
    }
    for (Component* component : components) {
        if (component->IsAlive() && component->isActiveAndEnabled() && !component->mEnableHookRan) {
            component->mEnableHookRan = true;
            HookGuard::Run([component] { component->OnEnable(); });
        }
    }
    return root.ref();
}

void Scene::OnParentChanged(Transform& iTransform, Transform* iOldParent) {
    SceneObject* object = &iTransform.sceneObject();
    if (!iOldParent && iTransform.parent()) {
        mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), object), mRoots.end());
    } else if (iOldParent && !iTransform.parent()) {
        mRoots.push_back(object);
    }
}

Ref<SceneObject> Scene::FindRoot(const std::string& iName) const {
    for (SceneObject* root : mRoots) {
        if (root->IsAlive() && root->name() == iName) return root->ref();
    }
    return {};
}

void Scene::DestroyHierarchy(SceneObject& iObject, std::vector<SceneObject*>& outDestroyed) {
    outDestroyed.push_back(&iObject);
    iObject.mDestroying = true;
    std::vector<Component*> components;
    for (auto& component : iObject.mComponents) {
        component->mDestroying = true;
        components.push_back(component.get());
    }
    for (Component* component : components) {
        if (component->mEnableHookRan) {
            component->mEnableHookRan = false;
            HookGuard::Run([component] { component->OnDisable(); });
        }
    }
    for (Component* component : components) HookGuard::Run([component] { component->OnDestroy(); });
    for (Component* component : components) {
        component->MarkDead();
        if (component->mSceneSlot < mComponents.size() && mComponents[component->mSceneSlot] == component) {
            mComponents[component->mSceneSlot] = nullptr;
            mComponentsNeedCompaction = true;
        }
    }
    iObject.MarkDead();
    std::vector<Transform*> children = iObject.transform().children();
    for (Transform* child : children) {
        if (child->sceneObject().IsAlive()) DestroyHierarchy(child->sceneObject(), outDestroyed);
    }
}

void Scene::Destroy(SceneObject& iObject) {
    if (!iObject.IsAlive() || iObject.mDestroying || iObject.mScene != this) return;
    Transform& transform = iObject.transform();
    if (transform.parent()) {
        transform.DetachFromParent();
    } else {
        mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), &iObject), mRoots.end());
    }
    std::vector<SceneObject*> destroyed;
    DestroyHierarchy(iObject, destroyed);
    for (SceneObject* object : destroyed) {
        const size_t index = object->mSceneIndex;
        if (index >= mObjects.size() || mObjects[index].get() != object) continue;
        mDestroyedObjects.push_back(std::move(mObjects[index]));
        if (index + 1 != mObjects.size()) {
            mObjects[index] = std::move(mObjects.back());
            mObjects[index]->mSceneIndex = index;
        }
        mObjects.pop_back();
    }
}

void Scene::Destroy(Component& iComponent) {
    if (!iComponent.IsAlive() || iComponent.mDestroying || !iComponent.mSceneObject ||
        iComponent.mSceneObject->mScene != this) {
        return;
    }
    if (dynamic_cast<Transform*>(&iComponent)) {
        Log::Error("A transform cannot be destroyed; destroy its scene object instead");
        return;
    }
    iComponent.mDestroying = true;
    if (iComponent.mEnableHookRan) {
        iComponent.mEnableHookRan = false;
        HookGuard::Run([&iComponent] { iComponent.OnDisable(); });
    }
    HookGuard::Run([&iComponent] { iComponent.OnDestroy(); });
    iComponent.MarkDead();
    if (iComponent.mSceneSlot < mComponents.size() && mComponents[iComponent.mSceneSlot] == &iComponent) {
        mComponents[iComponent.mSceneSlot] = nullptr;
        mComponentsNeedCompaction = true;
    }
    iComponent.mSceneObject->RemoveComponent(&iComponent);
}

void Scene::RunStartAndUpdateHooks() {
    const size_t count = mComponents.size();
    for (size_t i = 0; i < count && i < mComponents.size(); ++i) {
        Component* component = mComponents[i];
        if (component && !component->mStarted && component->isActiveAndEnabled()) {
            component->mStarted = true;
            HookGuard::Run([component] { component->Start(); });
        }
    }
    for (size_t i = 0; i < count && i < mComponents.size(); ++i) {
        Component* component = mComponents[i];
        if (component && component->mStarted && component->WantsUpdate() && component->isActiveAndEnabled()) {
            HookGuard::Run([component] { component->Update(); });
        }
    }
}

void Scene::FlushDestroyed() {
    // Freeing may run destructors that destroy more; repeat until nothing is left.
    for (int round = 0; round < 16; ++round) {
        if (mComponentsNeedCompaction) {
            std::erase(mComponents, nullptr);
            for (size_t i = 0; i < mComponents.size(); ++i) mComponents[i]->mSceneSlot = i;
            mComponentsNeedCompaction = false;
        }
        if (mDestroyedObjects.empty() && mDestroyedComponents.empty() && mDeferredDeletes.empty()) return;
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
