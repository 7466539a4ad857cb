// Owns every scene object and component of the running game. Destroy marks at the call (handles
// read as gone, the object leaves its parent, searches skip it, its disable and destroy hooks run)
// and frees memory at the end of the frame; plain objects can be handed over for deferred deletion.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SlotList.h"

namespace grim {

class Transform;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Ref<SceneObject> CreateObject(const std::string& iName, Transform* iParent = nullptr);
    // Deep copy with children and components; handles that pointed inside the source hierarchy
    // point to the copies. The source may be inert (a template) or live.
    // iLayer (0..31) is given to the whole copy before its hooks run; a negative one keeps the source's.
    Ref<SceneObject> Instantiate(const SceneObject& iSource, Transform* iParent = nullptr,
                                 bool iWorldPositionStays = false, int iLayer = -1);
    // Copies the component's object with its children and gives back the copy's counterpart of the
    // component; empty for a destroyed component or one on no object.
    template <typename T>
        requires std::is_base_of_v<Component, T>
    Ref<T> Instantiate(const T& iComponent, Transform* iParent = nullptr, bool iWorldPositionStays = false) {
        return Ref<T>(static_cast<T*>(InstantiateCopyOf(iComponent, iParent, iWorldPositionStays)));
    }
    // Builds the same deep copy outside any scene (templates are built this way).
    static std::unique_ptr<SceneObject> CloneInert(const SceneObject& iSource);

    void Destroy(SceneObject& iObject);
    void Destroy(Component& iComponent);
    template <typename T>
    void Destroy(const Ref<T>& iRef) {
        if (T* target = iRef.get()) Destroy(*target);
    }
    // Deletes a plain object at the end of the frame (one that may be inside its own callback).
    template <typename T>
    void DeleteLater(std::unique_ptr<T> iObject) {
        if (iObject) mDeferredDeletes.emplace_back(std::shared_ptr<T>(std::move(iObject)));
    }

    // Root objects in the order they became roots.
    const std::vector<SceneObject*>& roots() const;
    // A live root object by name, or null.
    Ref<SceneObject> FindRoot(const std::string& iName) const;
    size_t objectCount() const { return mObjects.size(); }
    // Goes up when an object changes parent or components are added or removed, so a cache of what
    // lies up an object's hierarchy (a collider's body) or beside a component (a renderer's mesh
    // filter) can tell when to look again.
    uint64_t structureRevision() const { return mStructureRevision; }

    // The enabled components of a base type (debug panels), in the order they were enabled, so a
    // system reads them each frame instead of searching the scene. Entries may be null (left since the
    // last frame's end). A component joins the first tracked type it is, so tracked types never nest.
    const SlotList<Component>& Track(const ComponentType& iType);

    // Engine frame passes: start hooks of components that became active, then the per-frame hooks,
    // each over the list of components whose types override that hook.
    void RunStartAndUpdateHooks();
    void FlushDestroyed();
    // Destroys every object and frees it; the engine calls it at shutdown while the hooks that run
    // can still reach the scene through the engine.
    void DestroyAll();

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;
    struct Tracked {
        const ComponentType* type;
        SlotList<Component> components;
    };

    using CopyMap = std::unordered_map<const Object*, Object*>;
    SceneObject& InstantiateMapped(const SceneObject& iSource, Transform* iParent, bool iWorldPositionStays, int iLayer,
                                   CopyMap& outMap);
    Component* InstantiateCopyOf(const Component& iComponent, Transform* iParent, bool iWorldPositionStays);
    static std::unique_ptr<SceneObject> CloneInertMapped(const SceneObject& iSource, CopyMap& outMap);
    SceneObject& Adopt(std::unique_ptr<SceneObject> iObject, Transform* iParent);
    void AdoptHierarchy(SceneObject& iObject);
    void JoinHookLists(Component& iComponent);
    void LeaveHookLists(Component& iComponent);
    void AddRoot(SceneObject& iObject);
    void RemoveRoot(SceneObject& iObject);
    void OnParentChanged(Transform& iTransform, Transform* iOldParent);
    void DestroyHierarchy(SceneObject& iObject, std::vector<SceneObject*>& outDestroyed);
    static void CopyHierarchy(const SceneObject& iSource, SceneObject& outCopy, CopyMap& ioMap);

    std::vector<std::unique_ptr<SceneObject>> mObjects;
    // Compacted when read, so removing a root never shifts the others.
    mutable SlotList<SceneObject> mRoots;
    SlotList<Component> mStarting;
    SlotList<Component> mUpdating;
    std::vector<std::unique_ptr<Tracked>> mTracked;
    std::vector<std::unique_ptr<SceneObject>> mDestroyedObjects;
    std::vector<std::unique_ptr<Component>> mDestroyedComponents;
    std::vector<std::shared_ptr<void>> mDeferredDeletes;
    // Gathers a destroyed hierarchy; kept to reuse its memory.
    std::vector<SceneObject*> mDestroying;
    uint64_t mStructureRevision = 0;
};

}  // namespace grim
