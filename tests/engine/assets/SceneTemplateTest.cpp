/*
 * Writes small JSON templates to a temporary folder, loads them through an AssetDatabase and
 * checks the object trees that come out. The components declared first exist to cover the kinds of
 * field a template can set, and the fixture registers each under the type name used in the JSON. A
 * test passes its text to LoadText, then looks at the template's root or at copies made by a
 * Scene. A malformed file must give a null pointer and a logged error, so a LogCapture has to
 * exist before the load it watches.
 */
#include <gtest/gtest.h>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/assets/Texture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace grim {
namespace {

using test::AssetTestFiles;

// Holds one field of each common kind: number, enumeration, list of strings, asset, object and
// component. In JSON the last three are written as paths.
class Spinner : public ComponentOf<Spinner> {
public:
    // The gap at 1 is deliberate use for the malformed cases: a plain check between lowest and
    // highest would let 1 through.
    enum class Mode { Slow = 0, Fast = 2 };
    float speed = 0.0f;
    Mode mode = Mode::Slow;
    std::vector<std::string> tags;
    std::shared_ptr<Texture> picture;
    // Paths start at the template's root, and the empty path is the root itself.
    Ref<SceneObject> target;
    // Written as the path of an object, like target, but resolved to the component of the wanted
    // type on that object.
    Ref<Transform> pivot;
    // The names given here are the keys of the "fields" object in the JSON, so renaming one means
    // changing the templates below.
    void VisitFields(FieldVisitor& ioVisitor) override {
        ioVisitor.Field("speed", speed);
        ioVisitor.Field("tags", tags);
        ioVisitor.Field("picture", picture);
        ioVisitor.Field("target", target);
        ioVisitor.Field("pivot", pivot);
        // The list holds the accepted values. A number outside it, such as -1, 1 or 3, fails the
        // whole load.
        ioVisitor.Field("mode", mode, {Mode::Slow, Mode::Fast});
    }
};

// Refers to a component of another object. In Windmill it sits on the root, whose component list
// is written before the children, so its path names an object that comes later in the text.
class Linked : public ComponentOf<Linked> {
public:
    Ref<Spinner> spinner;
    void VisitFields(FieldVisitor& ioVisitor) override { ioVisitor.Field("spinner", spinner); }
};

// What a tuning-curve template carries.
class CurveHolder : public ComponentOf<CurveHolder> {
public:
    AnimationCurve curve;
    void VisitFields(FieldVisitor& ioVisitor) override { ioVisitor.Field("curve", curve); }
};

// An abstract base with two kinds, and a component that refers to them through the base.
class Hazard : public AbstractComponentOf<Hazard> {};
// The second argument puts the type under Hazard, which lets a Ref<Hazard> take it.
class Spikes : public ComponentOf<Spikes, Hazard> {};
class Pit : public ComponentOf<Pit, Hazard> {};

class HazardList : public ComponentOf<HazardList> {
public:
    // One list may mix kinds: the test below puts a Spikes and a Pit in it.
    std::vector<Ref<Hazard>> hazards;
    Ref<Hazard> nearest;
    // Refers through the root of all component types, so an object with no Hazard on it can be
    // named here.
    Ref<Component> any;
    void VisitFields(FieldVisitor& ioVisitor) override {
        ioVisitor.Field("hazards", hazards);
        ioVisitor.Field("nearest", nearest);
        ioVisitor.Field("any", any);
    }
};

// A component holding a list of plain records (as a tile holds its shadow triangles).
class Waypoints : public ComponentOf<Waypoints> {
public:
    // Both members have defaults, which a record keeps when the JSON leaves them out.
    struct Stop {
        glm::vec2 at{0.0f};
        float wait = 0.0f;
        void VisitFields(FieldVisitor& ioVisitor) {
            ioVisitor.Field("at", at);
            ioVisitor.Field("wait", wait);
        }
    };
    // Lets a visitor size and fill the vector without knowing the record type. It works on the
    // caller's vector by reference, so what is read lands straight in the component.
    class Stops : public RecordList {
    public:
        explicit Stops(std::vector<Stop>& ioStops) : mStops(ioStops) {}
        size_t Size() const override { return mStops.size(); }
        // Added records are built with their defaults before anything is read into them, so
        // {"wait": 2} ends with at = (0, 0).
        void Resize(size_t iSize) override { mStops.resize(iSize); }
        // The index is not checked: it must be below Size(), so Resize comes first when reading.
        void VisitRecord(size_t iIndex, FieldVisitor& ioVisitor) override { mStops[iIndex].VisitFields(ioVisitor); }

    private:
        // Not owned; the vector must outlive this adapter.
        std::vector<Stop>& mStops;
    };
    std::vector<Stop> stops;
    // Texture coordinates, as a static obstacle keeps its baked light-map arrays.
    std::vector<glm::vec2> coordinates;
    void VisitFields(FieldVisitor& ioVisitor) override {
        // The adapter lives only until this method returns, so a visitor must finish with it
        // inside Records and not keep its address.
        Stops list(stops);
        ioVisitor.Records("stops", list);
        ioVisitor.Field("coordinates", coordinates);
    }
};

// The test framework builds a new fixture for each test, so every test starts with its own
// registry and database.
class SceneTemplateTest : public ::testing::Test {
protected:
    SceneTemplateTest() {
        mComponents.Register<Spinner>("Spinner");
        mComponents.Register<Linked>("Linked");
        // The JSON type is the registered name, which need not be the class name: templates say
        // "CurveConfig" for CurveHolder.
        mComponents.Register<CurveHolder>("CurveConfig");
        mComponents.Register<Spikes>("Spikes");
        mComponents.Register<Pit>("Pit");
        mComponents.Register<HazardList>("HazardList");
        mComponents.Register<Waypoints>("Waypoints");
        // Gives the "Pictures/Dot" path in Windmill a real picture to find. Without it the
        // Spinner's picture would be a missing asset and the template would be refused.
        AssetTestFiles::Write(mRoot / "Pictures/Dot.png", Texture(2, 2).EncodePng());
    }
    // iPath has no extension: ".json" is added for the file, while the database is asked for the
    // bare path. The result is null if the load fails. Loading a path again can return the
    // template already held, so different texts should use different paths.
    std::shared_ptr<SceneTemplate> LoadText(const std::string& iPath, const std::string& iJson) {
        AssetTestFiles::Write(mRoot / (iPath + ".json"), iJson);
        return mDatabase.Load<SceneTemplate>(iPath);
    }

    std::filesystem::path mRoot = test::MakeTempFolder("templates");
    ComponentRegistry mComponents;
    // Declared last because members are built in this order and it takes the folder and the
    // registry's address. Being destroyed first, it also never holds a pointer to a registry that
    // is gone.
    AssetDatabase mDatabase{mRoot, &mComponents};
};

// The root has no name, so that the default can be tested. Blades is inactive and its Spinner
// disabled, both away from their usual state, and the references go up ("" and "Tower") as well as
// down ("Tower/Blades").
constexpr const char* Windmill = R"({
  "kind": "Template",
  "root": {
    "layer": 3,
    "position": [1, 2, 3],
    "components": [{"type": "Linked", "fields": {"spinner": "Tower/Blades"}}],
    "children": [
      {"name": "Tower", "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "children": [
         {"name": "Blades", "active": false,
          "components": [{"type": "Spinner", "enabled": false,
                          "fields": {"speed": 4.5, "tags": ["a", "b"], "picture": "Pictures/Dot",
                                     "target": "", "pivot": "Tower"}}]}
       ]},
      {"name": "Base"}
    ]
  }
})";

TEST_F(SceneTemplateTest, ANestedTemplateReadsItsObjectsAndComponents) {
    LogCapture log;
    std::shared_ptr<SceneTemplate> windmill = LoadText("Props/Windmill", Windmill);
    // If the load fails, the first logged message is printed as the likely reason.
    ASSERT_TRUE(windmill) << (log.entries().empty() ? "" : log.entries()[0].message);
    const SceneObject& root = windmill->root();
    // A root without a name takes the last part of the asset path.
    EXPECT_EQ(root.name(), "Windmill");
    // The template's own objects belong to no scene; only copies made by Instantiate do.
    EXPECT_EQ(root.scene(), nullptr);
    EXPECT_EQ(root.layer(), 3);
    EXPECT_EQ(root.transform().localPosition(), glm::vec3(1, 2, 3));
    ASSERT_EQ(root.transform().childCount(), 2u);
    Transform* tower = root.transform().Find("Tower");
    ASSERT_TRUE(tower);
    EXPECT_EQ(tower->localEulerAngles(), glm::vec3(0, 90, 0));
    EXPECT_EQ(tower->localScale(), glm::vec3(2, 2, 2));
    // Blades is found although it is inactive.
    Transform* blades = root.transform().Find("Tower/Blades");
    ASSERT_TRUE(blades);
    EXPECT_FALSE(blades->sceneObject().activeSelf());
    Ref<Spinner> spinner = blades->sceneObject().GetComponent<Spinner>();
    ASSERT_TRUE(spinner);
    EXPECT_FALSE(spinner->enabled());
    EXPECT_EQ(spinner->speed, 4.5f);
    EXPECT_EQ(spinner->tags, (std::vector<std::string>{"a", "b"}));
    // Compares shared pointers, so the field must hold the very texture the database hands out for
    // that path, not a second copy of it.
    EXPECT_EQ(spinner->picture, mDatabase.Load<Texture>("Pictures/Dot"));
    EXPECT_EQ(spinner->target.get(), &root);
    EXPECT_EQ(spinner->pivot.get(), tower);
    EXPECT_EQ(root.GetComponent<Linked>()->spinner.get(), spinner.get());
    // Counts entries of every level: a valid template should not even cause a warning.
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(SceneTemplateTest, InstancesAreIndependentCopiesOfAnInertTemplate) {
    std::shared_ptr<SceneTemplate> windmill = LoadText("Props/Windmill", Windmill);
    ASSERT_TRUE(windmill);
    Scene scene;
    Ref<SceneObject> first = scene.Instantiate(windmill->root());
    Ref<SceneObject> second = scene.Instantiate(windmill->root());
    ASSERT_TRUE(first && second);
    Ref<Spinner> firstSpinner = first->transform().Find("Tower/Blades")->sceneObject().GetComponent<Spinner>();
    Ref<Spinner> secondSpinner = second->transform().Find("Tower/Blades")->sceneObject().GetComponent<Spinner>();
    // One component field and one transform are changed in the first copy; the second copy and the
    // template are then checked for the old values.
    firstSpinner->speed = 99.0f;
    first->transform().Find("Tower")->SetLocalScale(glm::vec3(7.0f));
    EXPECT_EQ(secondSpinner->speed, 4.5f);
    EXPECT_EQ(second->transform().Find("Tower")->localScale(), glm::vec3(2.0f));
    const SceneObject& templateBlades = windmill->root().transform().Find("Tower/Blades")->sceneObject();
    EXPECT_EQ(templateBlades.GetComponent<Spinner>()->speed, 4.5f);
    // References inside the copy point into the copy.
    EXPECT_EQ(first->GetComponent<Linked>()->spinner.get(), firstSpinner.get());
    // The empty path meant the template's root when it was read, and must now mean the root of
    // this copy. A reference copied as it stood would still point into the template.
    EXPECT_EQ(firstSpinner->target.get(), first.get());
    EXPECT_EQ(secondSpinner->pivot.get(), second->transform().Find("Tower"));
    // Destroying a copy leaves the template whole.
    scene.Destroy(first);
    scene.FlushDestroyed();
    EXPECT_EQ(windmill->root().transform().childCount(), 2u);
    // The database still returns the same template, so destroying a copy neither unloads nor
    // replaces it.
    EXPECT_EQ(mDatabase.Load<SceneTemplate>("Props/Windmill"), windmill);
}

// Unlike a malformed field, an unknown type does not fail the load. The error names both the type
// and the asset, and the Spinner listed after it is still read.
TEST_F(SceneTemplateTest, AnUnregisteredTypeIsLoggedAndSkipped) {
    LogCapture log;
    std::shared_ptr<SceneTemplate> prop = LoadText("Props/Odd", R"({"kind": "Template", "root": {
        "components": [{"type": "Teleporter", "fields": {"range": 3}}, {"type": "Spinner", "fields": {"speed": 1}}]}})");
    ASSERT_TRUE(prop);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Teleporter\" is not registered (in Props/Odd)"));
    EXPECT_EQ(prop->root().components().size(), 2u);
    EXPECT_TRUE(prop->root().GetComponent<Spinner>());
}

TEST_F(SceneTemplateTest, MalformedTemplatesLoadNothing) {
    // Each text is wrong in one place, so a failure points to one rule. BadReference and
    // WrongComponent differ in that "Nowhere" names no object at all, while "A" exists but carries
    // no Spinner.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NoRoot", R"({"kind": "Template"})"},
        {"BadLayer", R"({"kind": "Template", "root": {"layer": 40}})"},
        {"BadPosition", R"({"kind": "Template", "root": {"position": [1, 2]}})"},
        {"BadReference", R"({"kind": "Template", "root": {"components": [{"type": "Linked", "fields": {"spinner": "Nowhere"}}]}})"},
        {"WrongComponent", R"({"kind": "Template", "root": {"children": [{"name": "A"}],
            "components": [{"type": "Linked", "fields": {"spinner": "A"}}]}})"},
        {"BadField", R"({"kind": "Template", "root": {"components": [{"type": "Spinner", "fields": {"speed": [1]}}]}})"},
        {"MissingAsset", R"({"kind": "Template", "root": {"components": [{"type": "Spinner", "fields": {"picture": "None"}}]}})"},
        {"BadChild", R"({"kind": "Template", "root": {"children": [3]}})"},
        // Enumerations are checked at both ends and between sparse values.
        {"EnumBelow", R"({"kind": "Template", "root": {"components": [{"type": "Spinner", "fields": {"mode": -1}}]}})"},
        {"EnumBetween", R"({"kind": "Template", "root": {"components": [{"type": "Spinner", "fields": {"mode": 1}}]}})"},
        {"EnumAbove", R"({"kind": "Template", "root": {"components": [{"type": "Spinner", "fields": {"mode": 3}}]}})"},
        // Lists of records hold objects whose members all name fields of the record.
        {"RecordsNotAList", R"({"kind": "Template", "root": {"components": [{"type": "Waypoints", "fields": {"stops": {"at": [1, 2]}}}]}})"},
        {"RecordNotAnObject", R"({"kind": "Template", "root": {"components": [{"type": "Waypoints", "fields": {"stops": [[1, 2]]}}]}})"},
        {"RecordUnknownMember", R"({"kind": "Template", "root": {"components": [{"type": "Waypoints", "fields": {"stops": [{"at": [1, 2], "speed": 3}]}}]}})"},
        {"RecordBadField", R"({"kind": "Template", "root": {"components": [{"type": "Waypoints", "fields": {"stops": [{"at": [1, 2, 3]}]}}]}})"},
        {"CoordinatesNotAList", R"({"kind": "Template", "root": {"components": [{"type": "Waypoints", "fields": {"coordinates": [1, 2]}}]}})"},
        {"CoordinateOfThree", R"({"kind": "Template", "root": {"components": [{"type": "Waypoints", "fields": {"coordinates": [[1, 2, 3]]}}]}})"},
        {"CoordinateNull", R"({"kind": "Template", "root": {"components": [{"type": "Waypoints", "fields": {"coordinates": [[1, 2], null]}}]}})"},
    };
    for (const auto& [name, json] : cases) {
        // A new capture for each case keeps an earlier error from satisfying this check.
        LogCapture log;
        EXPECT_FALSE(LoadText("Broken/" + name, json)) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken/" + name + ".json")) << name;
    }
}

// {"root": {"children": [{"children": [ ... ]}]}} with iDepth objects below the root.
std::string Chain(int iDepth) {
    // The text is left open after the name so that each link can add its children to it. For
    // iDepth = 2 the loops append two openings and then two "}]", and the last "}}" closes the
    // root and the document. With 0 the result is a lone root.
    std::string json = R"({"kind": "Template", "root": {"name": "Top")";
    for (int i = 0; i < iDepth; ++i) json += R"(, "children": [{"name": "Link")";
    for (int i = 0; i < iDepth; ++i) json += "}]";
    return json + "}}";
}

TEST_F(SceneTemplateTest, ChildrenNestedBeyondTheLimitAreRefusedWithTheFileNamed) {
    // The limit itself must still load, which fixes the boundary between MaxDepth and MaxDepth +
    // 1.
    ASSERT_TRUE(LoadText("Deep/Deepest", Chain(SceneTemplate::MaxDepth)));
    // A link adds two JSON levels, its array and its object, to the two of the document and the
    // root. At 49 links that is 2 + 98 = 100, below 128, so the template's own limit answers;
    // 50,000 links pass the JSON limit first.
    const std::pair<int, const char*> cases[] = {
        {SceneTemplate::MaxDepth + 1, "children are nested deeper than 48 levels"},
        // 50,000 levels once overflowed the stack; the JSON nesting limit refuses them unread.
        {50000, "nested deeper than 128 levels"},
    };
    for (const auto& [depth, reason] : cases) {
        LogCapture log;
        const std::string path = "Deep/Chain" + std::to_string(depth);
        EXPECT_FALSE(LoadText(path, Chain(depth))) << depth;
        // Exactly one error is expected: the levels above the refused one must not each report it
        // again.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << depth;
        const std::string& message = log.entries().front().message;
        // rfind with position 0 can match only at the start, so this tests how the message begins.
        EXPECT_EQ(message.rfind("AssetDatabase: unable to load \"" + path + ".json\": ", 0), 0u) << message;
        EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
}

TEST_F(SceneTemplateTest, ReferencesToABaseTypeTakeEveryKindOfIt) {
    LogCapture log;
    std::shared_ptr<SceneTemplate> tile = LoadText("Tiles/Hazards", R"({"kind": "Template", "root": {
        "components": [{"type": "HazardList", "fields": {"hazards": ["Spikes", "Pit"], "nearest": "Pit", "any": "Plain"}}],
        "children": [{"name": "Spikes", "components": [{"type": "Spikes"}]},
                     {"name": "Pit", "components": [{"type": "Pit"}]},
                     {"name": "Plain", "components": [{"type": "Spinner"}]}]}})");
    ASSERT_TRUE(tile) << (log.entries().empty() ? "" : log.entries()[0].message);
    Scene scene;
    // The checks are made on a copy, so they also show that references held through a base type
    // are moved over to the copy's own components.
    Ref<SceneObject> copy = scene.Instantiate(tile->root());
    Ref<HazardList> list = copy->GetComponent<HazardList>();
    ASSERT_EQ(list->hazards.size(), 2u);
    // "Spikes" in the list is the path of a child object that happens to share its name with the
    // component type on it.
    EXPECT_EQ(list->hazards[0].get(), copy->transform().Find("Spikes")->sceneObject().GetComponent<Spikes>().get());
    EXPECT_EQ(list->hazards[1].get(), copy->transform().Find("Pit")->sceneObject().GetComponent<Pit>().get());
    EXPECT_EQ(list->nearest.get(), list->hazards[1].get());
    // Plain carries no Hazard, yet a reference to any Component accepts its Spinner.
    EXPECT_EQ(list->any.get(), copy->transform().Find("Plain")->sceneObject().GetComponent<Spinner>().get());

    // An object without any kind of the base type is still refused.
    EXPECT_FALSE(LoadText("Broken/NoHazard", R"({"kind": "Template", "root": {
        "components": [{"type": "HazardList", "fields": {"hazards": ["Plain"]}}],
        "children": [{"name": "Plain", "components": [{"type": "Spinner"}]}]}})"));
    // The capture has been open since the start of the test, but the first load succeeded, so this
    // error belongs to the second.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no component of the referenced type"));
}

TEST_F(SceneTemplateTest, AnEnumerationValueOfTheFieldIsRead) {
    std::shared_ptr<SceneTemplate> prop = LoadText("Props/Fast", R"({"kind": "Template", "root": {
        "components": [{"type": "Spinner", "fields": {"mode": 2}}]}})");
    ASSERT_TRUE(prop);
    // Fast is not the default, so the value must have come from the file.
    EXPECT_EQ(prop->root().GetComponent<Spinner>()->mode, Spinner::Mode::Fast);
}

// Light-map arrays: a list of [u, v] pairs, read in file order and copied with an instance.
TEST_F(SceneTemplateTest, AListOfTwoComponentVectorsIsReadInOrderAndCopiedWithAnInstance) {
    std::shared_ptr<SceneTemplate> baked = LoadText("Props/Baked", R"({"kind": "Template", "root": {
        "components": [{"type": "Waypoints", "fields": {"coordinates": [[0.25, 0.5], [1, 0], [0.125, 0.875]]}}]}})");
    ASSERT_TRUE(baked);
    // These fractions are exact in binary, which is why the vectors can be compared with plain
    // equality.
    const std::vector<glm::vec2> expected = {{0.25f, 0.5f}, {1.0f, 0.0f}, {0.125f, 0.875f}};
    EXPECT_EQ(baked->root().GetComponent<Waypoints>()->coordinates, expected);
    Scene scene;
    Ref<SceneObject> instance = scene.Instantiate(baked->root());
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetComponent<Waypoints>()->coordinates, expected);
    // An empty list is valid and gives an empty vector; it is not treated as a missing or
    // malformed field.
    std::shared_ptr<SceneTemplate> none = LoadText("Props/Unbaked", R"({"kind": "Template", "root": {
        "components": [{"type": "Waypoints", "fields": {"coordinates": []}}]}})");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->root().GetComponent<Waypoints>()->coordinates.empty());
}

TEST_F(SceneTemplateTest, AListOfRecordsIsReadRecordByRecordInFileOrder) {
    std::shared_ptr<SceneTemplate> route = LoadText("Props/Route", R"({"kind": "Template", "root": {
        "components": [{"type": "Waypoints", "fields": {"stops": [{"at": [1, 2], "wait": 0.5}, {"wait": 2}, {}]}}]}})");
    ASSERT_TRUE(route);
    // A reference into the template's component, good for as long as route is held.
    const std::vector<Waypoints::Stop>& stops = route->root().GetComponent<Waypoints>()->stops;
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].at, glm::vec2(1, 2));
    EXPECT_FLOAT_EQ(stops[0].wait, 0.5f);
    EXPECT_EQ(stops[1].at, glm::vec2(0, 0)) << "a member left out keeps the record's default";
    EXPECT_FLOAT_EQ(stops[1].wait, 2.0f);
    // The third record is an empty object: it still counts as a stop, with every member at its
    // default.
    EXPECT_FLOAT_EQ(stops[2].wait, 0.0f);
    std::shared_ptr<SceneTemplate> none = LoadText("Props/NoRoute", R"({"kind": "Template", "root": {
        "components": [{"type": "Waypoints", "fields": {"stops": []}}]}})");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->root().GetComponent<Waypoints>()->stops.empty());
}

TEST_F(SceneTemplateTest, ACurveTemplateEvaluatesBetweenAndBeyondItsKeys) {
    // A key is a time, a value and two slopes. The last key leaves its slopes out and they count
    // as 0, which is why the final sum below has three terms and not four.
    std::shared_ptr<SceneTemplate> curve = LoadText("Configs/SideStepCurve", R"({"kind": "Template", "root": {
        "components": [{"type": "CurveConfig", "fields": {"curve": {"keys": [[0, 0, 0, 0], [0.5, 1, 2, 2], [1, 0.5]]}}}]}})");
    ASSERT_TRUE(curve);
    Ref<CurveHolder> holder = curve->root().GetComponent<CurveHolder>();
    ASSERT_TRUE(holder);
    const AnimationCurve& value = holder->curve;
    EXPECT_EQ(value.lastKeyTime(), 1.0f);
    // Outside the keys the curve holds its end values: 0 before the first key and 0.5 after the
    // last, with no extrapolation along the slopes.
    EXPECT_EQ(value.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(value.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(value.Evaluate(3.0f), 0.5f);
    // Between the first two keys: h01 · 1 + h11 · 0.5 · 2 at t = 0.5 is 0.5 - 0.125.
    EXPECT_FLOAT_EQ(value.Evaluate(0.25f), 0.375f);
    // Between the last two: h00 · 1 + h10 · 0.5 · 2 + h01 · 0.5 at t = 0.5.
    EXPECT_FLOAT_EQ(value.Evaluate(0.75f), 0.5f + 0.125f + 0.25f);
}

TEST_F(SceneTemplateTest, InstantiateTemplateCopiesTheTemplateAtAPathOrLogsIt) {
    // Owns the scene that holder and the copies live in. InstantiateTemplate is passed neither a
    // scene nor a database, just a path, a parent and a layer.
    Engine engine;
    AssetTestFiles::Write(mRoot / "Props/Windmill.json", Windmill);
    auto holder = engine.scene().CreateObject("holder");

    Ref<SceneObject> copy = SceneTemplate::InstantiateTemplate("Props/Windmill", &holder->transform(), 6);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    // The position in the template is kept as a local one, so it is now relative to holder.
    EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy->layer(), 6);
    // The given layer reaches the whole copy, not just its root. The next call gives none, and the
    // root keeps the 3 from the file.
    EXPECT_EQ(copy->FindChild("Tower/Blades")->layer(), 6);
    EXPECT_EQ(SceneTemplate::InstantiateTemplate("Props/Windmill")->layer(), 3);

    LogCapture log;
    EXPECT_FALSE(SceneTemplate::InstantiateTemplate("Props/Nowhere", &holder->transform()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no template at \"Props/Nowhere\""));
    // Still one child: the copy made without a parent did not go under holder, and the failed call
    // left nothing there.
    EXPECT_EQ(holder->transform().childCount(), 1u);
}

}  // namespace
}  // namespace grim
