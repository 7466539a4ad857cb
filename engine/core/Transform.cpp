/*
 * Keeps an object's placement relative to its parent and works out world values only when they are
 * read. Local setters call MarkDirty, which flags the subtree and tells watchers; getters rebuild
 * through UpdateWorld, parents first, and cache the result. World-space setters convert into the
 * parent's space and end in the local setters. SetParent relinks the hierarchy, then informs the
 * scene, then refreshes the active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/DeadRefError.h"
#include "engine/core/Orientation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace grim {

namespace {
// Zero has no inverse; answering 0 keeps a division by zero out of the matrices when an axis is
// scaled flat.
float SafeInverse(float iValue) { return iValue == 0.0f ? 0.0f : 1.0f / iValue; }
glm::vec3 SafeInverse(const glm::vec3& iValue) {
    return {SafeInverse(iValue.x), SafeInverse(iValue.y), SafeInverse(iValue.z)};
}
}  // namespace

// Takes over only the local placement. Parent, children and watchers are not copied, so the copy
// has to be linked into its own hierarchy.
Transform::Transform(const Transform& iOther)
    : ComponentOf<Transform>(iOther),
      mLocalPosition(iOther.mLocalPosition),
      mLocalRotation(iOther.mLocalRotation),
      mLocalScale(iOther.mLocalScale),
      mLocalEulerHint(iOther.mLocalEulerHint),
      mEulerHintValid(iOther.mEulerHintValid) {}

Transform::~Transform() = default;

// The early return relies on a clean transform having only clean ancestors, which UpdateWorld
// ensures by updating the parent first. Ten moves without a read between them walk the subtree
// once and raise mWorldRevision once.
void Transform::MarkDirty() {
    if (mWorldDirty) return;  // descendants of a dirty transform are dirty already
    mWorldDirty = true;
    mInverseDirty = true;
    ++mWorldRevision;
    TellWatchers();
    for (Transform* child : mChildren) child->MarkDirty();
}

void Transform::TellWatchers() {
    // The link is read after the callback, so a watcher must not remove itself there:
    // RemoveWatcher clears its link and the walk would end early.
    for (Watcher* watcher = mWatchers; watcher; watcher = watcher->mNextWatcher) watcher->OnPlacementChanged();
}

// The link lives in the watcher, so adding allocates nothing, but a watcher can be in just one
// transform's list at a time.
void Transform::AddWatcher(Watcher& iWatcher) {
    for (Watcher* watcher = mWatchers; watcher; watcher = watcher->mNextWatcher) {
        // Linking it a second time would close the list into a loop.
        if (watcher == &iWatcher) return;
    }
    iWatcher.mNextWatcher = mWatchers;
    mWatchers = &iWatcher;
}

void Transform::RemoveWatcher(Watcher& iWatcher) {
    // Follows the pointer that leads to each entry, so removing the first needs no special case.
    for (Watcher** link = &mWatchers; *link; link = &(*link)->mNextWatcher) {
        if (*link == &iWatcher) {
            *link = iWatcher.mNextWatcher;
            iWatcher.mNextWatcher = nullptr;
            return;
        }
    }
}

void Transform::SetLocalPosition(const glm::vec3& iPosition) {
    mLocalPosition = iPosition;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& iRotation) {
    // Normalizing keeps rounding errors from building up over repeated Rotate calls. The stored
    // angles no longer match and are dropped.
    mLocalRotation = glm::normalize(iRotation);
    mEulerHintValid = false;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    // Angles come back as they were set: 370 reads as 370, though as a rotation it equals 10.
    return mEulerHintValid ? mLocalEulerHint : Orientation::ToEuler(mLocalRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& iDegrees) {
    mLocalRotation = Orientation::FromEuler(iDegrees);
    mLocalEulerHint = iDegrees;
    mEulerHintValid = true;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& iScale) {
    mLocalScale = iScale;
    MarkDirty();
}

void Transform::UpdateWorld() const {
    glm::mat4 local = glm::mat4_cast(mLocalRotation);
    local[0] *= mLocalScale.x;
    local[1] *= mLocalScale.y;
    local[2] *= mLocalScale.z;
    local[3] = glm::vec4(mLocalPosition, 1.0f);
    if (mParent) {
        // This call brings the parent up to date, so it must come before the next two lines, which
        // read the parent's cached fields directly.
        mLocalToWorld = mParent->localToWorldMatrix() * local;
        mWorldRotation = glm::normalize(mParent->mWorldRotation * mLocalRotation);
        // A product per axis that ignores rotation between the levels, so under an unevenly scaled
        // parent it can differ from the matrix's real scale.
        mLossyScale = mParent->mLossyScale * mLocalScale;
    } else {
        mLocalToWorld = local;
        mWorldRotation = mLocalRotation;
        mLossyScale = mLocalScale;
    }
    mWorldDirty = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (mWorldDirty) UpdateWorld();
    return mLocalToWorld;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    // Clears mWorldDirty first. If it stayed set while the inverse was marked clean, the next
    // MarkDirty would return early and leave the inverse stale.
    localToWorldMatrix();
    if (mInverseDirty) {
        // The inverse of scale, then rotation, then translation, after the parent's inverse.
        glm::mat4 inverse = glm::mat4_cast(glm::inverse(mLocalRotation));
        inverse[3] = inverse * glm::vec4(-mLocalPosition, 1.0f);
        const glm::vec3 scale = SafeInverse(mLocalScale);
        // Scale is undone last: with position 5 and scale 2, a parent-space x of 7 becomes 2, then
        // 1.
        for (int column = 0; column < 4; ++column) inverse[column] = glm::vec4(glm::vec3(inverse[column]) * scale, inverse[column].w);
        mWorldToLocal = mParent ? inverse * mParent->worldToLocalMatrix() : inverse;
        mInverseDirty = false;
    }
    return mWorldToLocal;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& iPosition) {
    SetLocalPosition(mParent ? mParent->InverseTransformPoint(iPosition) : iPosition);
}

glm::quat Transform::rotation() const {
    if (mWorldDirty) UpdateWorld();
    return mWorldRotation;
}

void Transform::SetRotation(const glm::quat& iRotation) {
    SetLocalRotation(mParent ? glm::inverse(mParent->rotation()) * iRotation : iRotation);
}

glm::vec3 Transform::eulerAngles() const {
    return mParent ? Orientation::ToEuler(rotation()) : localEulerAngles();
}

void Transform::SetEulerAngles(const glm::vec3& iDegrees) {
    // Without a parent, world and local angles are the same, so they are kept exactly as given.
    if (!mParent) {
        SetLocalEulerAngles(iDegrees);
        return;
    }
    SetRotation(Orientation::FromEuler(iDegrees));
}

glm::vec3 Transform::lossyScale() const {
    if (mWorldDirty) UpdateWorld();
    return mLossyScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& iPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(iPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& iPoint) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(iPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& iDirection) const { return rotation() * iDirection; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& iDirection) const {
    return glm::inverse(rotation()) * iDirection;
}

glm::vec3 Transform::TransformVector(const glm::vec3& iVector) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return glm::vec3(localToWorldMatrix() * glm::vec4(iVector, 0.0f));
}

void Transform::Translate(const glm::vec3& iDelta, bool iWorldSpace) {
    // A local delta is turned but not scaled: one unit moves one world unit even on an object of
    // scale 2.
    SetPosition(position() + (iWorldSpace ? iDelta : TransformDirection(iDelta)));
}

void Transform::Rotate(const glm::vec3& iEulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not the parent's.
    SetLocalRotation(mLocalRotation * Orientation::FromEuler(iEulerDegrees));
}

void Transform::LookAt(const glm::vec3& iTarget, const glm::vec3& iUp) {
    const glm::vec3 direction = iTarget - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Orientation::LookRotation(direction, iUp));
}

void Transform::DetachFromParent() {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Tells a RefreshActive walk over these children that positions have shifted and it must start
    // over.
    ++mParent->mChildRemovals;
    mParent = nullptr;
}

void Transform::RequireLiveParent(const Transform* iParent) {
    if (iParent && !iParent->sceneObject().IsAlive()) throw DeadRefError(iParent->sceneObject().Describe() + " as a parent");
}

void Transform::SetParent(Transform* iParent, bool iWorldPositionStays) {
    if (iParent == mParent) return;
    // All checks come before the first change, so a throw leaves the hierarchy as it was.
    if (!sceneObject().IsAlive()) throw DeadRefError(sceneObject().Describe() + " given a parent");
    RequireLiveParent(iParent);
    if (iParent && iParent->IsChildOf(*this)) return;  // would make a cycle
    // Read while the old parent is still linked; after the detach these would give other values.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    Transform* oldParent = mParent;
    DetachFromParent();
    mParent = iParent;
    if (iParent) iParent->mChildren.push_back(this);
    MarkDirty();
    if (iWorldPositionStays) {
        SetLocalPosition(iParent ? iParent->InverseTransformPoint(worldPosition) : worldPosition);
        SetLocalRotation(iParent ? glm::inverse(iParent->rotation()) * worldRotation : worldRotation);
        // A world scale of 2 under a parent of scale 4 becomes a local 0.5.
        SetLocalScale(iParent ? worldScale * SafeInverse(iParent->lossyScale()) : worldScale);
    }
    if (Scene* scene = sceneObject().scene()) scene->OnParentChanged(*this, oldParent);
    // Runs last because it may call hooks, which then find the new parent linked and the scene
    // informed.
    sceneObject().RefreshActive();
}

Transform& Transform::GetChild(size_t iIndex) const {
    if (iIndex >= mChildren.size()) throw ArgumentOutOfRangeError("iIndex", std::to_string(iIndex));
    return *mChildren[iIndex];
}

size_t Transform::GetSiblingIndex() const {
    if (!mParent) return 0;
    const auto& siblings = mParent->mChildren;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->mParent) top = top->mParent;
    return *top;
}

// A transform counts as its own child here, so SetParent also refuses to put an object under
// itself.
bool Transform::IsChildOf(const Transform& iParent) const {
    for (const Transform* t = this; t; t = t->mParent) {
        if (t == &iParent) return true;
    }
    return false;
}

// Walks the path in place, so a binding looked up while running allocates nothing.
Transform* Transform::Find(std::string_view iName) const {
    const size_t slash = iName.find('/');
    const std::string_view head = iName.substr(0, slash);
    for (Transform* child : mChildren) {
        if (child->IsAlive() && child->sceneObject().name() == head) {
            if (slash == std::string::npos) return child;
            // A dead end moves on to the next child of that name: "Frame/Label" is found in a
            // second "Frame" when the first has no "Label".
            if (Transform* found = child->Find(iName.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// Goes depth first, so a match deep under the first child wins over a direct second child. A
// destroyed child is skipped with everything below it.
Transform* Transform::FindDeep(const std::string& iName) const {
    for (Transform* child : mChildren) {
        if (!child->IsAlive()) continue;
        if (child->sceneObject().name() == iName) return child;
        if (Transform* found = child->FindDeep(iName)) return found;
    }
    return nullptr;
}

}  // namespace grim
