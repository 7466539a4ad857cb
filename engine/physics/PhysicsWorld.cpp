/*
 * Moves the rigid bodies once per frame, holds them up on the tops of boxes and tells listeners
 * about contacts that began. Boxes live in reusable entries: those that stay put during a step are
 * sorted by their lowest z, so a sweep looks at a short range, and those on bodies or without
 * finite z bounds are listed apart. Changes to a box are only queued, and Step places the queued
 * boxes before any body moves. Each body is then swept against the boxes, new contacts become
 * pairs, pairs that separated are dropped, and listeners are called last.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleBoxTest.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"

namespace grim {

namespace {

// The world that colliders join when they are enabled; the newest one constructed takes the place.
PhysicsWorld* sCurrent = nullptr;

// A body is held on a box at most once per axis of its motion; more passes are never needed.
constexpr int MaxSweepPasses = 4;
// Widens the range of sort keys a sweep looks at, so rounding in the longest extent never leaves a
// box out; the bounds test decides.
constexpr float KeyMargin = 0.01f;

CapsuleShape Moved(const CapsuleShape& iShape, const glm::vec3& iOffset) {
    return CapsuleShape{iShape.a + iOffset, iShape.b + iOffset, iShape.radius};
}

// Compares raw targets, so a reference whose object has already been destroyed is found too.
template <typename T>
void EraseTarget(std::vector<Ref<T>>& ioList, const Object* iTarget) {
    std::erase_if(ioList, [iTarget](const Ref<T>& iRef) { return iRef.rawTarget() == iTarget; });
}

// Picks up colliders and bodies that were enabled before this world existed; colliders enabled
// then found no world to join.
void AdoptLive(PhysicsWorld& ioWorld, SceneObject& iObject) {
    for (const auto& component : iObject.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* collider = component->As<Collider>()) ioWorld.Add(*collider);
        if (auto* body = component->As<Rigidbody>()) ioWorld.Add(*body);
    }
    for (Transform* child : iObject.transform().children()) AdoptLive(ioWorld, child->sceneObject());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& iScene) {
    sCurrent = this;
    // Room for the contacts of a busy moment, so a step allocates nothing.
    mHits.reserve(ContactRoom);
    mPairs.reserve(ContactRoom);
    mBegun.reserve(ContactRoom);
    mRaising.reserve(ContactRoom);
    for (SceneObject* root : iScene.roots()) {
        if (root->IsAlive()) AdoptLive(*this, *root);
    }
}

// Colliders may outlive the world, so each is cut loose: a later OnDisable must not call into it,
// nor a transform notify through it.
PhysicsWorld::~PhysicsWorld() {
    if (sCurrent == this) sCurrent = nullptr;
    for (const BoxEntry& entry : mEntries) {
        // A free entry has no box.
        if (!entry.box) continue;
        entry.box->transform().RemoveWatcher(*entry.box);
        entry.box->mWorld = nullptr;
    }
    for (const Ref<CapsuleCollider>& capsule : mCapsules) {
        if (CapsuleCollider* live = capsule.get()) live->mWorld = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() { return sCurrent; }

// The stage's function shares ownership of the world, so the returned reference holds for as long
// as the engine keeps that stage.
PhysicsWorld& PhysicsWorld::Install(Engine& iEngine) {
    auto world = std::make_shared<PhysicsWorld>(iEngine.scene());
    PhysicsWorld& installed = *world;
    iEngine.AddStage(FramePhase::Physics, [world, &iEngine] { world->Step(iEngine.time().deltaTime()); });
    return installed;
}

// A collider is in one world at a time and leaves the old one first; adding it again to the same
// world gives it a new entry and a new place in the order.
void PhysicsWorld::Add(Collider& iCollider) {
    if (iCollider.mWorld) iCollider.mWorld->Remove(iCollider);
    iCollider.mWorld = this;
    if (auto* box = iCollider.As<BoxCollider>()) {
        uint32_t index;
        if (mFreeEntries.empty()) {
            index = static_cast<uint32_t>(mEntries.size());
            mEntries.emplace_back();
            // Every entry may be freed at once (a road of disabled obstacles): freeing never grows the list.
            mFreeEntries.reserve(mEntries.capacity());
        } else {
            index = mFreeEntries.back();
            mFreeEntries.pop_back();
        }
        BoxEntry& entry = mEntries[index];
        entry = BoxEntry{};
        entry.box = box;
        // Entries are reused, so their index says nothing about age. This count only rises, and it
        // settles which box comes first when two are met at the same fraction.
        entry.order = mJoined++;
        box->mWorldEntry = index;
        box->transform().AddWatcher(*box);
        // Only queued here: sweeps do not find the box until the next step has placed it.
        Restate(*box);
    }
    if (auto* capsule = iCollider.As<CapsuleCollider>()) mCapsules.emplace_back(capsule);
}

// The collider's pairs go without a word to the listeners, and if it joins again and still
// touches, the contact begins anew.
void PhysicsWorld::Remove(Collider& iCollider) {
    if (iCollider.mWorld != this) return;
    iCollider.mWorld = nullptr;
    if (auto* box = iCollider.As<BoxCollider>()) RemoveBox(*box);
    EraseTarget(mCapsules, &iCollider);
    std::erase_if(mPairs, [&iCollider](const Pair& iPair) {
        return iPair.capsule.rawTarget() == &iCollider || iPair.box.rawTarget() == &iCollider;
    });
}

void PhysicsWorld::RemoveBox(BoxCollider& iBox) {
    const uint32_t index = iBox.mWorldEntry;
    // Must come before the entry is cleared, because it needs the entry's place and key to find
    // the box in the lists.
    TakeOut(index);
    iBox.transform().RemoveWatcher(iBox);
    // A restating still listed for it finds the entry free (or taken by a newer box, restated anyway).
    mEntries[index] = BoxEntry{};
    mFreeEntries.push_back(index);
}

// However often a box changes between steps, the flag keeps it in the queue once, and its bounds
// are worked out once.
void PhysicsWorld::Restate(BoxCollider& iBox) {
    if (iBox.mWorld != this) return;
    BoxEntry& entry = mEntries[iBox.mWorldEntry];
    if (entry.restating) return;
    entry.restating = true;
    mRestating.push_back(iBox.mWorldEntry);
}

// Whether a box is sorted or kept apart depends on the body on its object or an ancestor, so all
// boxes from this object down are queued for a new look.
void PhysicsWorld::RestateBodiesBelow(SceneObject& iObject) {
    for (const auto& component : iObject.components()) {
        BoxCollider* box = component->As<BoxCollider>();
        if (box && box->mWorld) box->mWorld->Restate(*box);
    }
    for (Transform* child : iObject.transform().children()) RestateBodiesBelow(child->sceneObject());
}

void PhysicsWorld::TakeOut(uint32_t iEntry) {
    BoxEntry& entry = mEntries[iEntry];
    if (entry.place == Place::Sorted) {
        // Uses the key stored when the box was put in, since the box itself may have moved.
        // Several boxes can share a key, so the search starts at the first of them and walks on to
        // this entry.
        auto at = std::lower_bound(mSorted.begin(), mSorted.end(), entry.key,
                                   [](const SortedBox& iSorted, float iKey) { return iSorted.key < iKey; });
        while (at->entry != iEntry) ++at;
        mSorted.erase(at);
        // The longest box may just have left. Finding the next longest means a look at all of
        // them, so that waits for RestateBoxes; until then a value that is too large only widens
        // the range searched.
        if (entry.bounds.extents.z * 2.0f >= mLongest) mLongestStale = true;
    } else if (entry.place == Place::Apart) {
        // The order of this list does not matter, as hits are sorted later, so the last entry
        // fills the hole.
        auto at = std::find(mApart.begin(), mApart.end(), iEntry);
        *at = mApart.back();
        mApart.pop_back();
    }
    entry.place = Place::None;
}

void PhysicsWorld::PutIn(uint32_t iEntry) {
    BoxEntry& entry = mEntries[iEntry];
    const BoxCollider& box = *entry.box;
    // Boxes on the GUI layer are in neither list, so no sweep meets them.
    if (box.sceneObject().layer() == GuiSpace::Layer) {
        entry.place = Place::Gui;
        return;
    }
    entry.bounds = box.worldBounds();
    const float low = entry.bounds.min().z;
    // A box on a body can move during the step, which would leave its key out of date, and a bound
    // that is not finite would spoil the sorting.
    if (box.attachedRigidbody() || !std::isfinite(low) || !std::isfinite(entry.bounds.max().z)) {
        entry.place = Place::Apart;
        mApart.push_back(iEntry);
        return;
    }
    entry.place = Place::Sorted;
    entry.key = low;
    auto at = std::upper_bound(mSorted.begin(), mSorted.end(), low,
                               [](float iKey, const SortedBox& iSorted) { return iKey < iSorted.key; });
    mSorted.insert(at, SortedBox{low, iEntry});
    mLongest = std::max(mLongest, entry.bounds.extents.z * 2.0f);
}

void PhysicsWorld::RestateBoxes() {
    for (const uint32_t index : mRestating) {
        BoxEntry& entry = mEntries[index];
        // Skips an entry freed since it was queued, and a second listing of one that was freed and
        // reused.
        if (!entry.box || !entry.restating) continue;
        entry.restating = false;
        TakeOut(index);
        PutIn(index);
    }
    mRestating.clear();
    if (!mLongestStale) return;
    mLongestStale = false;
    mLongest = 0.0f;
    // Done once after all boxes are placed, however many long ones left.
    for (const SortedBox& sorted : mSorted) mLongest = std::max(mLongest, mEntries[sorted.entry].bounds.extents.z * 2.0f);
}

void PhysicsWorld::Add(Rigidbody& iBody) {
    // Keeps a body from being listed twice, which would move it twice per step.
    Remove(iBody);
    mBodies.emplace_back(&iBody);
}

void PhysicsWorld::Remove(Rigidbody& iBody) { EraseTarget(mBodies, &iBody); }

bool PhysicsWorld::TakesPart(const Collider& iCollider) {
    return iCollider.isActiveAndEnabled() && iCollider.sceneObject().layer() != GuiSpace::Layer;
}

// A box without a body meets every body. A body never meets its own boxes, and meets those of
// another body only while that one detects collisions.
bool PhysicsWorld::Meets(const BoxCollider& iBox, const Rigidbody& iBody) {
    const Rigidbody* owner = iBox.attachedRigidbody().get();
    if (!owner) return true;
    return owner != &iBody && owner->detectCollisions();
}

bool PhysicsWorld::HasPair(const CapsuleCollider& iCapsule, const BoxCollider& iBox) const {
    return std::any_of(mPairs.begin(), mPairs.end(), [&](const Pair& iPair) {
        return iPair.capsule.rawTarget() == &iCapsule && iPair.box.rawTarget() == &iBox;
    });
}

void PhysicsWorld::Step(float iDeltaTime) {
    // Skips a paused frame, and the negated test also refuses NaN.
    if (!(iDeltaTime > 0.0f)) return;
    RestateBoxes();
    // Which capsules each body carries, found once for the step. No hook runs until the contacts
    // are raised, so the lists stay as they are while the bodies move.
    mCarried.clear();
    for (const Ref<CapsuleCollider>& capsule : mCapsules) {
        CapsuleCollider* live = capsule.get();
        if (!live || !TakesPart(*live)) continue;
        // A capsule without a body is left out: nothing would move it.
        if (Ref<Rigidbody> body = live->attachedRigidbody()) mCarried.emplace_back(body.get(), live);
    }
    for (const Ref<Rigidbody>& body : mBodies) {
        Rigidbody* live = body.get();
        if (!live || !live->isActiveAndEnabled()) continue;
        mBodyCapsules.clear();
        for (const auto& [owner, capsule] : mCarried) {
            if (owner == live) mBodyCapsules.push_back(capsule);
        }
        StepBody(*live, mBodyCapsules, iDeltaTime);
    }
    // Separation is judged after all bodies have moved. A contact that began and ended within this
    // step loses its pair here but is still raised below.
    DropSeparatedPairs();
    RaiseBegun();
}

// Works out the new velocity and the wanted end, lets Sweep correct that end against the boxes,
// then poses the transform. A sleeping body keeps its velocities and does not move by them, but it
// is still tested for contacts.
void PhysicsWorld::StepBody(Rigidbody& ioBody, const std::vector<CapsuleCollider*>& iCapsules, float iDeltaTime) {
    Transform& pose = ioBody.transform();
    const glm::vec3 posed = pose.position();
    glm::vec3 end = posed;
    glm::vec3 spin(0.0f);
    if (!ioBody.mSleeping) {
        glm::vec3 velocity = ioBody.mVelocity;
        if (ioBody.mUseGravity) velocity += mGravity * iDeltaTime;
        // Dividing rather than subtracting means that drag slows a body but cannot turn it round:
        // speed 10 with drag 2 over 0.5 seconds becomes 10 / 2 = 5.
        velocity /= 1.0f + ioBody.mDrag * iDeltaTime;
        glm::vec3 angular = ioBody.mAngularVelocity / (1.0f + ioBody.mAngularDrag * iDeltaTime);
        const RigidbodyConstraints frozen = ioBody.mConstraints;
        const RigidbodyConstraints positionAxes[3] = {RigidbodyConstraints::FreezePositionX,
                                                      RigidbodyConstraints::FreezePositionY,
                                                      RigidbodyConstraints::FreezePositionZ};
        const RigidbodyConstraints rotationAxes[3] = {RigidbodyConstraints::FreezeRotationX,
                                                      RigidbodyConstraints::FreezeRotationY,
                                                      RigidbodyConstraints::FreezeRotationZ};
        // Comes after gravity and drag, so a frozen axis stores no speed that would be let loose
        // when it is freed.
        for (int axis = 0; axis < 3; ++axis) {
            if (HasConstraints(frozen, positionAxes[axis])) velocity[axis] = 0.0f;
            if (HasConstraints(frozen, rotationAxes[axis])) angular[axis] = 0.0f;
        }
        ioBody.mVelocity = velocity;
        ioBody.mAngularVelocity = angular;
        end = posed + velocity * iDeltaTime;
        spin = angular * iDeltaTime;
    }
    if (ioBody.mDetectCollisions && !iCapsules.empty()) {
        // A continuous body is swept from where the last step left it, so a move made through its
        // transform since then is covered too.
        const glm::vec3 from = ioBody.mContinuousDetection ? ioBody.mSweepStart : end;
        end = Sweep(ioBody, iCapsules, posed, from, end, end - ioBody.mSweepStart);
    }
    if (end != posed) pose.SetPosition(end);
    // Without spin there is no axis, and the division would be by zero. The turn is applied on the
    // left, about the world's axes, and is not swept: the contacts above used the rotation from
    // before it.
    const float angle = glm::length(spin);
    if (angle > 0.0f) pose.SetRotation(glm::angleAxis(angle, spin / angle) * pose.rotation());
    // The next sweep starts here, and the silence granted to a teleport ends with this step.
    ioBody.mSweepStart = end;
    ioBody.mTeleported = false;
}

// Follows the motion pass by pass. Each pass finds all boxes met, records the contacts up to the
// first box that holds the body, lifts the body onto that box and goes on level from there. Boxes
// that do not hold it are reported and passed through. The result is the body's final position;
// the transform is not touched.
glm::vec3 PhysicsWorld::Sweep(Rigidbody& ioBody, const std::vector<CapsuleCollider*>& iCapsules,
                              const glm::vec3& iPosed, const glm::vec3& iFrom, const glm::vec3& iTo,
                              const glm::vec3& iApproach) {
    std::vector<CapsuleShape>& shapes = mShapes;
    shapes.clear();
    // The shapes are taken once, at iPosed, and every pass shifts them by an offset from there.
    // iCapsules must not be empty, as the first shape starts the swept bounds.
    for (CapsuleCollider* capsule : iCapsules) shapes.push_back(capsule->worldShape());

    glm::vec3 current = iFrom;
    glm::vec3 target = iTo;
    for (int pass = 0; pass < MaxSweepPasses; ++pass) {
        const glm::vec3 motion = target - current;
        const glm::vec3 offset = current - iPosed;
        // A discrete body tests its end pose only; the frame's approach still says which side it met.
        const glm::vec3 approach = ioBody.mContinuousDetection ? motion : iApproach;
        Bounds swept = Moved(shapes.front(), offset).WorldBounds();
        for (const CapsuleShape& shape : shapes) {
            swept.Encapsulate(Moved(shape, offset).WorldBounds());
            swept.Encapsulate(Moved(shape, offset + motion).WorldBounds());
        }
        swept.extents += glm::vec3(SeparationGap);

        mHits.clear();
        // A box can begin well before the swept range and still reach into it, but by no more than
        // the longest box. For a range of 10 to 12 and a longest of 5, keys from 4.99 to 12 are
        // looked at, which includes a box from 5.5 to 10.5.
        const float low = swept.min().z - mLongest - KeyMargin;
        const float high = swept.max().z;
        auto sorted = std::lower_bound(mSorted.begin(), mSorted.end(), low,
                                       [](const SortedBox& iSorted, float iKey) { return iSorted.key < iKey; });
        for (; sorted != mSorted.end() && sorted->key <= high; ++sorted) {
            TestBox(mEntries[sorted->entry], swept, ioBody, iCapsules, offset, motion, approach);
        }
        for (const uint32_t index : mApart) TestBox(mEntries[index], swept, ioBody, iCapsules, offset, motion, approach);
        // A total order, so no stable sort (which takes a buffer from the heap) is needed.
        std::sort(mHits.begin(), mHits.end(), [](const Hit& iA, const Hit& iB) {
            if (iA.fraction != iB.fraction) return iA.fraction < iB.fraction;
            return iA.order != iB.order ? iA.order < iB.order : iA.shape < iB.shape;
        });
        const auto held = std::find_if(mHits.begin(), mHits.end(), [](const Hit& iHit) { return iHit.holds; });
        // The body gets no further than the first box that holds it, so contacts beyond that
        // fraction do not happen in this pass.
        const float reached = held == mHits.end() ? 1.0f : held->fraction;
        for (const Hit& hit : mHits) {
            if (hit.fraction > reached) break;
            // A pair already known is a contact that goes on, and is not raised again.
            if (HasPair(*hit.capsule, *hit.box)) continue;
            mPairs.push_back(Pair{Ref<CapsuleCollider>(hit.capsule), Ref<BoxCollider>(hit.box)});
            // Where a teleport put the body, contacts join silently.
            const bool atTeleport = ioBody.mTeleported && pass == 0 && hit.fraction == 0.0f;
            if (!atTeleport) {
                mBegun.push_back(Begun{Ref<Rigidbody>(&ioBody), Ref<CapsuleCollider>(hit.capsule),
                                       Ref<BoxCollider>(hit.box), hit.contact});
            }
        }
        if (held == mHits.end()) return target;

        // Held on the box's top: pushed up clear of it, the downward speed cleared; the rest of the
        // motion goes on along the top.
        glm::vec3 at = current + motion * held->fraction;
        // The shape is moved to where it was held, so the lift is just what is missing there.
        at.y += CapsuleBoxTest(held->box->worldBox(), Moved(shapes[held->shape], at - iPosed)).LiftToClear({});
        if (ioBody.mVelocity.y < 0.0f) ioBody.mVelocity.y = 0.0f;
        current = at;
        // From (0, 1, 0) towards (0, -1, 4), held at 0.25 and lifted by 0.1, the body is at (0,
        // 0.6, 1) and goes on towards (0, 0.6, 4).
        target = glm::vec3(target.x, at.y, target.z);
        if (target == current) break;
    }
    // Reached when the hold left no motion to finish, or when the passes ran out; what remained of
    // the motion is then dropped.
    return current;
}

void PhysicsWorld::TestBox(const BoxEntry& iEntry, const Bounds& iSwept, Rigidbody& iBody,
                           const std::vector<CapsuleCollider*>& iCapsules, const glm::vec3& iOffset,
                           const glm::vec3& iMotion, const glm::vec3& iApproach) {
    BoxCollider& box = *iEntry.box;
    // A box on a body may have moved with it earlier in this step.
    const Bounds& bounds = iEntry.place == Place::Apart ? box.worldBounds() : iEntry.bounds;
    // The cheap tests come first, since each contact test below measures many distances.
    if (!bounds.Intersects(iSwept) || !Meets(box, iBody)) return;
    const OrientedBox& shape = box.worldBox();
    for (size_t i = 0; i < iCapsules.size(); ++i) {
        const CapsuleBoxTest test(shape, Moved(mShapes[i], iOffset));
        const std::optional<float> touch = test.FirstTouch(iMotion);
        if (!touch) continue;
        const ContactPoint contact = test.ContactAt(iMotion * *touch);
        // Already deeper in the box at the start than a mere touch.
        const bool overlapping =
            *touch == 0.0f && test.AxisDistance({}) < test.radius() - CapsuleBoxTest::TouchTolerance;
        // A box holds the body only when the motion goes down and into the face, and the face
        // looks up steeply enough. A continuous body that starts deep inside a box is not lifted
        // onto it; a discrete one is, because its end pose is all that is tested.
        const bool holds = (!overlapping || !iBody.mContinuousDetection) && iApproach.y < 0.0f &&
                           glm::dot(iApproach, contact.normal) < 0.0f && contact.normal.y >= TopNormalY;
        mHits.push_back(Hit{*touch, iEntry.order, i, iCapsules[i], &box, contact, holds});
    }
}

// A pair ends when either side is gone or takes no part, when the capsule's body no longer
// collides, or when the shapes have come apart.
void PhysicsWorld::DropSeparatedPairs() {
    std::erase_if(mPairs, [](const Pair& iPair) {
        const CapsuleCollider* capsule = iPair.capsule.get();
        const BoxCollider* box = iPair.box.get();
        if (!capsule || !box || !TakesPart(*capsule) || !TakesPart(*box)) return true;
        const Rigidbody* body = capsule->attachedRigidbody().get();
        if (!body || !body->isActiveAndEnabled() || !body->detectCollisions() || !Meets(*box, *body)) return true;
        const CapsuleBoxTest test(box->worldBox(), capsule->worldShape());
        // Measured from the capsule's surface with a gap allowed, so a body resting on a box does
        // not end and begin the same contact over and over.
        return test.AxisDistance({}) > test.radius() + SeparationGap;
    });
}

void PhysicsWorld::RaiseBegun() {
    // The raise walks its own list, so nothing a listener does can change it.
    std::swap(mRaising, mBegun);
    mBegun.clear();
    std::vector<Ref<Component>>& listeners = mListeners;
    for (const Begun& entry : mRaising) {
        Rigidbody* body = entry.body.get();
        BoxCollider* box = entry.box.get();
        // A listener called earlier in this loop may have destroyed either of them.
        if (!body || !box) continue;
        // One record for every raise keeps its contact list's memory.
        Collision& collision = mCollision;
        collision.sceneObject = box->sceneObject().ref();
        collision.collider = Ref<Collider>(entry.box);
        collision.thisCollider = Ref<Collider>(entry.capsule);
        collision.contacts.assign(1, entry.contact);
        // Collected before any call, because a listener may add or remove components on the very
        // object being walked.
        listeners.clear();
        for (const auto& component : body->sceneObject().components()) {
            if (component->IsA<CollisionListener>()) listeners.emplace_back(component.get());
        }
        for (const Ref<Component>& listener : listeners) {
            Component* live = listener.get();
            // Checked just before the call, as the listener before it may have destroyed or
            // disabled this one.
            if (!live || !live->enabled()) continue;
            HookGuard::Run([&] { live->As<CollisionListener>()->OnCollisionEnter(collision); });
        }
    }
    mRaising.clear();
}

}  // namespace grim
