/*
 * Runs scene objects and components through their whole life in a real engine: creation, hooks,
 * per-frame updates, cloning, lookup and destruction. A test typically builds a small hierarchy,
 * advances it with Step and compares what its components noted, either in their own fields or in
 * one journal that the tests share and clear before use. Destruction has two stages that many
 * checks rest on: at the call, handles read as gone and the hooks run, while the memory stays
 * until the end of the next frame step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

// Built on first use and kept for the whole process, so entries from earlier tests remain until a
// test clears them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> sJournal;
    return sJournal;
}

// Writes each hook it receives to the journal behind its tag, so that order across several
// components can be compared as one list.
class Recorder : public ComponentOf<Recorder> {
public:
    std::string tag = "r";
    void Awake() override { Journal().push_back(tag + ":awake"); }
    void OnEnable() override { Journal().push_back(tag + ":enable"); }
    void OnDisable() override { Journal().push_back(tag + ":disable"); }
    void Start() override { Journal().push_back(tag + ":start"); }
    void Update() override { Journal().push_back(tag + ":update"); }
    void OnDestroy() override { Journal().push_back(tag + ":destroy"); }
};

// Runs what a test gives it from its disable and destroy hooks.
class Hooked : public ComponentOf<Hooked> {
public:
    std::string tag = "h";
    std::function<void()> onDisable;
    std::function<void()> onDestroy;
    // The entry is written before the callback runs, so whatever the callback sets off comes after
    // it in the journal.
    void OnDisable() override {
        Journal().push_back(tag + ":disable");
        // Calling an empty std::function throws, so a test may leave either callback unset.
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        Journal().push_back(tag + ":destroy");
        if (onDestroy) onDestroy();
    }
};

// Sets its flag when its memory is freed.
class Freed : public ComponentOf<Freed> {
public:
    // The flag belongs to the test and must still exist when the component is freed.
    bool* freed = nullptr;
    ~Freed() override {
        if (freed) *freed = true;
    }
};

class Killer : public ComponentOf<Killer> {
public:
    Ref<SceneObject> victim;
    // Acts once: after the call the handle is empty, and later frames do nothing.
    void Update() override {
        if (victim) victim->Destroy();
    }
};

class AfterUpdateProbe : public RootScript {
public:
    std::function<void()> onAfterUpdate;
    // Called without a check, so the callback must be set before the first frame.
    void OnAfterUpdate() override { onAfterUpdate(); }
};

class Linker : public ComponentOf<Linker> {
public:
    Ref<SceneObject> target;
    Ref<Recorder> recorder;
    std::vector<Ref<Transform>> transforms;
    int value = 0;
    // Offers the visitor a single object handle, a component handle, a list of handles and a plain
    // number, so the clone test can follow each kind into the copy.
    void VisitFields(FieldVisitor& ioVisitor) override {
        ioVisitor.Field("target", target);
        ioVisitor.Field("recorder", recorder);
        ioVisitor.Field("transforms", transforms);
        ioVisitor.Field("value", value);
    }
};

class Thrower : public ComponentOf<Thrower> {
public:
    Ref<SceneObject> gone;
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number tells how often the hook was entered, even
        // though it never finishes.
        ++updates;
        gone->SetName("never");  // a dead handle: throws
    }
};

TEST(SceneTest, HandlesReadAsGoneOnceDestroyed) {
    Engine engine;
    auto parent = engine.scene().CreateObject("parent");
    auto child = engine.scene().CreateObject("child", &parent->transform());
    auto recorder = child->AddComponent<Recorder>();
    ASSERT_TRUE(child && recorder);

    // Takes the child and the child's component with it at once, before any frame has run.
    parent->Destroy();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(recorder);
    // Asking for the pointer gives null, while going through the arrow throws.
    EXPECT_EQ(recorder.get(), nullptr);
    EXPECT_THROW(child->name(), DeadRefError);
    EXPECT_FALSE(engine.scene().FindRoot("parent"));
    engine.Step(1.0f / 60);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    // Still throws after the frame has freed the memory: the handle can tell without its target.
    EXPECT_THROW(recorder->tag, DeadRefError);
}

TEST(SceneTest, DestroyDuringAFrameFreesAtItsEnd) {
    Engine engine;
    bool freed = false;
    // Starts true, so the check below also fails if the callback never runs.
    bool freedBeforeTheFrameEnded = true;
    auto probe = std::make_unique<AfterUpdateProbe>();
    probe->onAfterUpdate = [&] { freedBeforeTheFrameEnded = freed; };
    engine.SetRootScript(std::move(probe));
    // Created before the doomed object, so its update comes first in the pass and the recorder's
    // would still be due when the destruction happens.
    auto killer = engine.scene().CreateObject("killer")->AddComponent<Killer>();
    auto parent = engine.scene().CreateObject("parent");
    auto doomed = engine.scene().CreateObject("doomed", &parent->transform());
    doomed->AddComponent<Recorder>();
    doomed->AddComponent<Freed>()->freed = &freed;
    // Lets the start hooks and a first update pass, so that the journal then holds the second
    // frame alone.
    engine.Step(1.0f / 60);
    Journal().clear();

    killer->victim = doomed;
    engine.Step(1.0f / 60);
    // Marked at the call: gone, detached, its hooks ran and its per-frame hook later in the pass did
    // not; its memory stayed until the frame's end.
    EXPECT_FALSE(doomed);
    EXPECT_EQ(parent->transform().childCount(), 0u);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:disable", "r:destroy"}));
    EXPECT_FALSE(freedBeforeTheFrameEnded);
    EXPECT_TRUE(freed);
    // The killer's object and the parent are left of three.
    EXPECT_EQ(engine.scene().objectCount(), 2u);
}

TEST(SceneTest, DestroyAgainFromItsOwnHooksRunsEachHookOnce) {
    Engine engine;
    Journal().clear();
    // A plain owner deleted from the object's own destroy hook destroys the object a second time.
    auto owner = std::make_unique<OwnedSceneObject>(engine.scene().CreateObject("owned"));
    // A plain reference, because the owner is emptied while the object's destruction is still
    // under way.
    SceneObject& object = *owner->get();
    auto first = object.AddComponent<Hooked>();
    first->tag = "first";
    auto second = object.AddComponent<Hooked>();
    second->tag = "second";
    // By now the whole object is on its way out, so this call changes nothing. Had it run the
    // second component's hooks at once, "second:destroy" would come before "first:destroy".
    first->onDisable = [second] { second->Destroy(); };
    first->onDestroy = [&owner] { owner.reset(); };
    second->onDestroy = [second] { second->Destroy(); };

    object.Destroy();
    // All disable hooks come before the first destroy hook, both in the order the components were
    // added.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first:disable", "second:disable", "first:destroy", "second:destroy"}));
    EXPECT_FALSE(owner);

    Journal().clear();
    auto lone = engine.scene().CreateObject("lone")->AddComponent<Hooked>();
    lone->tag = "lone";
    lone->onDestroy = [lone] { lone->Destroy(); };
    lone->Destroy();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"lone:disable", "lone:destroy"}));
    engine.Step(0.016f);
    // Destroying a component leaves its object standing: "owned" is gone, "lone" remains.
    EXPECT_EQ(engine.scene().objectCount(), 1u);
}

TEST(SceneTest, AComponentAddedToAnObjectOnItsWayOutGoesWithIt) {
    Engine engine;
    Journal().clear();
    auto object = engine.scene().CreateObject("leaving");
    // The handle reads as gone after Destroy and would throw, so the test goes on through a
    // reference, which is good until the next Step frees the object.
    SceneObject& raw = *object;
    Ref<Recorder> fromHook;
    auto hooked = raw.AddComponent<Hooked>();
    hooked->onDestroy = [&] { fromHook = raw.AddComponent<Recorder>(); };

    raw.Destroy();
    // Added later in the same frame, while the object's memory still stands.
    Ref<Recorder> afterwards = raw.AddComponent<Recorder>();
    // Adding still returns, but the handles are empty and neither recorder gets a hook: the
    // journal below has only the Hooked entries.
    EXPECT_FALSE(fromHook);
    EXPECT_FALSE(afterwards);
    engine.Step(0.016f);
    // A second frame would show a late component that had stayed on one of the scene's lists.
    engine.Step(0.016f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"h:disable", "h:destroy"}));
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

TEST(SceneTest, HooksRunInEngineOrder) {
    Engine engine;
    Journal().clear();
    auto object = engine.scene().CreateObject("object");
    auto recorder = object->AddComponent<Recorder>();
    engine.Step(0.016f);
    engine.Step(0.016f);
    // Brings the disable hook at once, and the frame after it adds no update.
    object->SetActive(false);
    engine.Step(0.016f);
    // Already off through its object, so this adds no second disable. Activating the object then
    // adds nothing, as the component itself is off; only when both are on does the one enable
    // follow. Start doesn't run again.
    recorder->SetEnabled(false);
    object->SetActive(true);
    recorder->SetEnabled(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update", "r:update",
                                                   "r:disable", "r:enable"}));
}

TEST(SceneTest, ExceptionInAHookIsLoggedAndTheNextFrameRuns) {
    Engine engine;
    LogCapture log;
    auto dead = engine.scene().CreateObject("dead");
    auto object = engine.scene().CreateObject("thrower");
    auto thrower = object->AddComponent<Thrower>();
    // Set while the object is still alive; destroying it next turns the stored handle into a dead
    // one.
    thrower->gone = dead;
    dead->Destroy();

    engine.Step(0.016f);
    engine.Step(0.016f);
    // An exception doesn't switch the component off: it is called again in the next frame and
    // logged again.
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(log.Count(LogLevel::Exception), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "destroyed"));
    EXPECT_FALSE(log.entries().front().stackTrace.empty());
}

TEST(SceneTest, CloneRemapsReferencesInsideTheCopy) {
    Engine engine;
    auto outside = engine.scene().CreateObject("outside");
    auto root = engine.scene().CreateObject("root");
    auto child = engine.scene().CreateObject("child", &root->transform());
    auto recorder = child->AddComponent<Recorder>();
    recorder->tag = "original";
    auto linker = root->AddComponent<Linker>();
    linker->target = child;
    linker->recorder = recorder;
    // One target lies inside the cloned hierarchy and one outside it, as the two are treated
    // differently.
    linker->transforms = {Ref<Transform>(&child->transform()), Ref<Transform>(&outside->transform())};
    linker->value = 7;
    root->SetLayerRecursively(5);

    auto copy = engine.scene().Instantiate(*root);
    auto copiedLinker = copy->GetComponent<Linker>();
    ASSERT_TRUE(copiedLinker);
    Transform* copiedChild = copy->transform().Find("child");
    ASSERT_NE(copiedChild, nullptr);
    // A handle to something under the source root must point at its counterpart under the copy;
    // left as it was, changing the copy would reach into the source.
    EXPECT_EQ(copiedLinker->target.get(), &copiedChild->sceneObject());
    EXPECT_EQ(copiedLinker->recorder.get(), copiedChild->sceneObject().GetComponent<Recorder>().get());
    EXPECT_EQ(copiedLinker->recorder->tag, "original");
    EXPECT_EQ(copiedLinker->transforms[0].get(), copiedChild);
    EXPECT_EQ(copiedLinker->transforms[1].get(), &outside->transform());  // outside: unchanged
    EXPECT_EQ(copiedLinker->value, 7);
    EXPECT_EQ(copiedChild->sceneObject().layer(), 5);

    // Independent: changing the copy leaves the source alone.
    copiedLinker->recorder->tag = "copy";
    EXPECT_EQ(recorder->tag, "original");
    // Destroying the copy must not touch the source's child.
    copy->Destroy();
    EXPECT_TRUE(child);
}

TEST(SceneTest, InertTemplatesRunNoHooksUntilInstantiated) {
    Engine engine;
    Journal().clear();
    // Built directly and not through the scene, so it is in no list: it gets no hooks and isn't
    // counted.
    SceneObject templateRoot("template");
    templateRoot.AddComponent<Recorder>()->tag = "t";
    SceneObject& inertChild = templateRoot.CreateInertChild("part");
    inertChild.AddComponent<Recorder>()->tag = "p";
    engine.Step(0.016f);
    EXPECT_TRUE(Journal().empty());

    auto instance = engine.scene().Instantiate(templateRoot);
    // The whole hierarchy wakes, parent first, before anything in it is enabled. The tags "t" and
    // "p" show that field values are copied before the first hook runs.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"t:awake", "p:awake", "t:enable", "p:enable"}));
    EXPECT_EQ(instance->transform().childCount(), 1u);
    // The instance and its part; the template's two objects don't count.
    EXPECT_EQ(engine.scene().objectCount(), 2u);
}

TEST(SceneTest, FindsComponentsInChildrenWithAndWithoutInactive) {
    Engine engine;
    auto root = engine.scene().CreateObject("root");
    auto hidden = engine.scene().CreateObject("hidden", &root->transform());
    auto visible = engine.scene().CreateObject("visible", &root->transform());
    hidden->AddComponent<Recorder>()->tag = "hidden";
    visible->AddComponent<Recorder>()->tag = "visible";
    hidden->SetActive(false);

    // "hidden" is the first child, but it is inactive and is passed over; with true in the next
    // call it wins by its place.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->tag, "visible");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->tag, "hidden");
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    // The root has no recorder of its own, and those of its children don't count, so one is added.
    // The second call finds that one and adds nothing.
    EXPECT_TRUE(root->GetOrAddComponent<Recorder>());
    EXPECT_EQ(root->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetOrAddComponent<Recorder>().get(), root->GetComponent<Recorder>().get());
    // 32 is out of range for a layer and is refused with an exception.
    EXPECT_THROW(root->SetLayer(32), ArgumentOutOfRangeError);
}

TEST(SceneTest, OwnedObjectsDieWithTheirHolder) {
    Engine engine;
    Ref<SceneObject> held;
    {
        OwnedSceneObject owner(engine.scene().CreateObject("held"));
        held = owner.get();
        EXPECT_TRUE(held);
        // Moving passes the duty to destroy: the first owner is empty and the object lives on
        // until the new owner leaves the block.
        OwnedSceneObject moved = std::move(owner);
        EXPECT_FALSE(owner);
        EXPECT_TRUE(held);
    }
    // Reads as gone without any frame having run.
    EXPECT_FALSE(held);
}

TEST(SceneTest, DeferredDeletesWaitForTheFrameEnd) {
    Engine engine;
    struct Plain {
        bool* deleted = nullptr;
        // Writes through the pointer unchecked, so it must be set before the object is deleted.
        ~Plain() { *deleted = true; }
    };
    bool deleted = false;
    auto plain = std::make_unique<Plain>();
    plain->deleted = &deleted;
    // Takes over an object that is neither a component nor a scene object and holds it until the
    // next frame ends.
    engine.scene().DeleteLater(std::move(plain));
    EXPECT_FALSE(deleted);
    engine.Step(0.016f);
    EXPECT_TRUE(deleted);
}

// Overrides only the per-frame hook, and declares no wish for it: overriding is enough.
class Ticker : public ComponentOf<Ticker> {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Inherits its per-frame hook from a base class between it and Component.
class LateTicker : public ComponentOf<LateTicker, Ticker> {};

TEST(SceneTest, EveryTypeThatOverridesTheFrameHookGetsIt) {
    Engine engine;
    auto object = engine.scene().CreateObject("ticking");
    auto ticker = object->AddComponent<Ticker>();
    auto late = object->AddComponent<LateTicker>();
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(ticker->ticks, 2);
    EXPECT_EQ(late->ticks, 2);
}

struct ListCase {
    const char* name;
    // Done to the ticker's object, its parent or the ticker between two frames.
    std::function<void(SceneObject& iParent, SceneObject& iObject, Ticker& iTicker)> change;
    // Total after two frames with the change between them: 2 when the second frame still reached
    // the ticker, 1 when it didn't.
    int ticks;
};

TEST(SceneTest, TheFrameHookFollowsEnabledAndActiveInHierarchy) {
    const ListCase cases[] = {
        {"untouched", [](SceneObject&, SceneObject&, Ticker&) {}, 2},
        {"disabled", [](SceneObject&, SceneObject&, Ticker& iTicker) { iTicker.SetEnabled(false); }, 1},
        {"object deactivated", [](SceneObject&, SceneObject& iObject, Ticker&) { iObject.SetActive(false); }, 1},
        {"parent deactivated", [](SceneObject& iParent, SceneObject&, Ticker&) { iParent.SetActive(false); }, 1},
        {"off and on again",
         [](SceneObject& iParent, SceneObject&, Ticker& iTicker) {
             // Two switches go off and both come back on. The ticker must return to the list
             // exactly once: a double entry would give 3 ticks and a lost one 1.
             iParent.SetActive(false);
             iTicker.SetEnabled(false);
             iParent.SetActive(true);
             iTicker.SetEnabled(true);
         },
         2},
        {"moved under an inactive parent",
         [](SceneObject& iParent, SceneObject& iObject, Ticker&) {
             iParent.SetActive(false);
             // Leaves the inactive parent, which makes the object active as a root, and then goes
             // back under it, so the activity must be worked out anew at each move.
             iObject.transform().SetParent(nullptr);
             iObject.transform().SetParent(&iParent.transform());
         },
         1},
        {"destroyed", [](SceneObject&, SceneObject&, Ticker& iTicker) { iTicker.Destroy(); }, 1},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto parent = engine.scene().CreateObject("parent");
        auto object = engine.scene().CreateObject("object", &parent->transform());
        auto ticker = object->AddComponent<Ticker>();
        Ticker* raw = ticker.get();
        engine.Step(0.016f);
        c.change(*parent, *object, *raw);
        // Read through the raw pointer before the next frame: a destroyed ticker still has its
        // memory here but not after the Step, and its handle is already empty. If the handle
        // survives, the later count replaces this one.
        int seen = raw->ticks;
        engine.Step(0.016f);
        if (ticker) seen = ticker->ticks;
        EXPECT_EQ(seen, c.ticks);
    }
}

// Adds a ticker to another object from its own start or per-frame hook.
class Spawner : public ComponentOf<Spawner> {
public:
    bool fromStart = false;
    Ref<Ticker> spawned;
    void Start() override {
        if (fromStart) Spawn();
    }
    void Update() override {
        // Spawns a single time, as the handle stays filled afterwards.
        if (!fromStart && !spawned) Spawn();
    }

private:
    // Hooks are given no engine, so the spawner reaches the scene through the current one.
    void Spawn() { spawned = Engine::Current().scene().CreateObject("spawned")->AddComponent<Ticker>(); }
};

TEST(SceneTest, AComponentEnabledDuringThePassWaitsForTheNextOne) {
    for (bool fromStart : {true, false}) {
        SCOPED_TRACE(fromStart ? "from a start hook" : "from a per-frame hook");
        Engine engine;
        auto spawner = engine.scene().CreateObject("spawner")->AddComponent<Spawner>();
        spawner->fromStart = fromStart;
        engine.Step(0.016f);
        ASSERT_TRUE(spawner->spawned);
        // The ticker was created while the frame was being run, so it must not have been updated
        // in it; the next frame gives it its first tick.
        EXPECT_EQ(spawner->spawned->ticks, 0);
        engine.Step(0.016f);
        EXPECT_EQ(spawner->spawned->ticks, 1);
    }
}

// Joins and leaves the scene's lists when its tile is switched on and off.
class TilePart : public ComponentOf<TilePart> {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
    // The bodies do nothing, but an override alone puts the part on the scene's lists, which is
    // the work being measured.
    void Start() override {}
    void Update() override {}
};

TEST(SceneTest, RecyclingAHierarchyAllocatesNothing) {
    Engine engine;
    auto tile = engine.scene().CreateObject("tile");
    for (int i = 0; i < 12; ++i) {
        auto part = engine.scene().CreateObject("part", &tile->transform());
        part->AddComponent<TilePart>();
        part->AddComponent<Ticker>();
    }
    auto cycle = [&] {
        tile->SetActive(false);
        engine.Step(0.016f);
        tile->SetActive(true);
        engine.Step(0.016f);
    };
    // The first cycle stays outside the count, so that lists and buffers can grow to the size they
    // need; the three after it must make do with that.
    cycle();
    const long before = test::AllocationCount();
    for (int i = 0; i < 3; ++i) cycle();
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // Child 11 is the last of the twelve. It was enabled once when added, once in the first cycle
    // and three times in the counted ones: 1 + 1 + 3 = 5.
    EXPECT_EQ(tile->transform().GetChild(11).sceneObject().GetComponent<TilePart>()->enables, 5);
}

TEST(SceneTest, RootsKeepTheirOrderWhenOthersLeave) {
    Engine engine;
    std::vector<Ref<SceneObject>> roots;
    for (const char* name : {"a", "b", "c", "d", "e"}) roots.push_back(engine.scene().CreateObject(name));
    roots[1]->Destroy();
    roots[3]->transform().SetParent(&roots[0]->transform());
    auto names = [&] {
        std::string joined;
        for (SceneObject* root : engine.scene().roots()) joined += root->name();
        return joined;
    };
    // b was destroyed and d moved below a. Filling each gap with the last root would have given
    // "aec" instead.
    EXPECT_EQ(names(), "ace");
    roots[3]->transform().SetParent(nullptr);
    roots[4]->Destroy();
    EXPECT_EQ(names(), "acd");
    EXPECT_EQ(engine.scene().FindRoot("d").get(), roots[3].get());
    EXPECT_FALSE(engine.scene().FindRoot("e"));
}

TEST(SceneTest, TrackedTypeListsItsEnabledComponents) {
    Engine engine;
    // Exists before tracking starts and has a type derived from the tracked one; both must still
    // be found.
    auto early = engine.scene().CreateObject("early")->AddComponent<LateTicker>();
    const SlotList<Component>& tracked = engine.scene().Track(Ticker::StaticType);
    auto late = engine.scene().CreateObject("late")->AddComponent<Ticker>();
    engine.scene().CreateObject("other")->AddComponent<Recorder>();
    auto listed = [&] {
        std::vector<Component*> found;
        for (size_t i = 0; i < tracked.size(); ++i) {
            // A slot can be empty after its component has left, so whoever walks the list has to
            // check each one.
            if (tracked[i]) found.push_back(tracked[i]);
        }
        return found;
    };
    EXPECT_EQ(listed(), (std::vector<Component*>{early.get(), late.get()}));
    // Takes effect in the list at once, without a frame in between.
    early->sceneObject().SetActive(false);
    EXPECT_EQ(listed(), (std::vector<Component*>{late.get()}));
    early->sceneObject().SetActive(true);
    late->Destroy();
    engine.Step(0.016f);
    EXPECT_EQ(listed(), (std::vector<Component*>{early.get()}));
    // After the frame, the slots left behind are gone too and only the live component takes up
    // room.
    EXPECT_EQ(tracked.size(), 1u);
}

// Notes its object's layer when enabled, so a test can tell what its hooks saw.
class LayerProbe : public ComponentOf<LayerProbe> {
public:
    // Stays -1 until the enable hook runs, a value that no check below accepts.
    int seenLayer = -1;
    void OnEnable() override { seenLayer = sceneObject().layer(); }
};

TEST(SceneTest, InstantiatingAComponentGivesBackTheCopysCounterpart) {
    Engine engine;
    auto root = engine.scene().CreateObject("root");
    auto child = engine.scene().CreateObject("child", &root->transform());
    auto recorder = child->AddComponent<Recorder>();
    recorder->tag = "source";
    child->AddComponent<Recorder>()->tag = "second";

    // The object carries two recorders, so the tag "source" shows that the counterpart of the one
    // passed in comes back and not just any recorder.
    Ref<Recorder> copy = engine.scene().Instantiate(*recorder);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), recorder.get());
    EXPECT_EQ(copy->tag, "source");
    // Only the component's object is copied, with its own children.
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_EQ(copy->sceneObject().GetComponents<Recorder>().size(), 2u);
    Ref<Transform> copiedRoot = engine.scene().Instantiate(root->transform());
    ASSERT_TRUE(copiedRoot);
    EXPECT_NE(copiedRoot.get(), &root->transform());
    EXPECT_EQ(copiedRoot->childCount(), 1u);

    // Kept as a reference because the handle would be dead. No frame runs before the call below,
    // so the memory is still there, and copying a destroyed component gives an empty handle.
    Recorder& gone = *child->AddComponent<Recorder>();
    gone.Destroy();
    EXPECT_FALSE(engine.scene().Instantiate(gone));
}

TEST(SceneTest, AnInstantiatedCopyTakesItsLayerBeforeItsHooksRun) {
    Engine engine;
    SceneObject source("source");
    // Gets no hooks in the source, so the layer read from a copy was noted by the copy's own
    // enable hook.
    source.CreateInertChild("part").AddComponent<LayerProbe>();
    source.SetLayerRecursively(2);
    auto parent = engine.scene().CreateObject("parent");

    Ref<SceneObject> copy = engine.scene().Instantiate(source, &parent->transform(), false, 5);
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The source has layer 2, so 5 here means that the whole copy, children included, was given
    // its layer before being enabled. Setting it afterwards would have left 2.
    EXPECT_EQ(copy->FindChild<LayerProbe>("part")->seenLayer, 5);
    // Without a layer argument the copy keeps the source's.
    EXPECT_EQ(engine.scene().Instantiate(source)->FindChild<LayerProbe>("part")->seenLayer, 2);
    EXPECT_THROW(engine.scene().Instantiate(source, nullptr, false, 32), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace grim
