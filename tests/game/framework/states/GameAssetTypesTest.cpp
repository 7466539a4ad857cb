/*
 * Finds components whose Clone loses a field. For each registered type except Transform, the test
 * records the fields of a new component as text, changes them with a second visitor, records them
 * again and requires the clone to give the same record. Both visitors go through the component's
 * own VisitFields, so a member left out of that list goes unnoticed here. Handles are pointed at a
 * pool of components built beforehand, which has to stay alive while the types are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Texture.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/states/GameAssetTypes.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// What a component holds, field by field, as text (handles and assets by identity).
class FieldRecorder : public FieldVisitor {
public:
    // Kept in visiting order, so comparing two records compares the order and names of the fields
    // as well as their values.
    Fields fields;

    void Field(const char* iName, bool& ioValue) override { Add(iName, ioValue ? "true" : "false"); }
    void Field(const char* iName, int& ioValue) override { Add(iName, std::to_string(ioValue)); }
    // With "{}" fmt writes the shortest text that reads back as the same float, so two different
    // values never look equal; std::to_string would cut them to six decimals.
    void Field(const char* iName, float& ioValue) override { Add(iName, fmt::format("{}", ioValue)); }
    void Field(const char* iName, std::string& ioValue) override { Add(iName, ioValue); }
    void Field(const char* iName, glm::vec2& ioValue) override { Add(iName, fmt::format("{} {}", ioValue.x, ioValue.y)); }
    void Field(const char* iName, glm::vec3& ioValue) override { Add(iName, Text(ioValue)); }
    void Field(const char* iName, glm::vec4& ioValue) override {
        Add(iName, fmt::format("{} {} {} {}", ioValue.x, ioValue.y, ioValue.z, ioValue.w));
    }
    void Field(const char* iName, glm::quat& ioValue) override {
        Add(iName, fmt::format("{} {} {} {}", ioValue.x, ioValue.y, ioValue.z, ioValue.w));
    }
    void Field(const char* iName, Color& ioValue) override {
        Add(iName, fmt::format("{} {} {} {}", ioValue.r, ioValue.g, ioValue.b, ioValue.a));
    }
    void Field(const char* iName, std::vector<int>& ioValue) override { Add(iName, fmt::format("{}", fmt::join(ioValue, ","))); }
    void Field(const char* iName, std::vector<float>& ioValue) override { Add(iName, fmt::format("{}", fmt::join(ioValue, ","))); }
    void Field(const char* iName, std::vector<std::string>& ioValue) override {
        Add(iName, fmt::format("{}", fmt::join(ioValue, ",")));
    }
    void Field(const char* iName, std::vector<glm::vec2>& ioValue) override {
        std::string text;
        // A comma ends every element instead of standing between them, so an empty list gives an
        // empty text and one more element always changes it.
        for (const glm::vec2& value : ioValue) text += fmt::format("{} {},", value.x, value.y);
        Add(iName, text);
    }
    void Field(const char* iName, std::vector<glm::vec3>& ioValue) override {
        std::string text;
        for (const glm::vec3& value : ioValue) text += Text(value) + ",";
        Add(iName, text);
    }
    void Field(const char* iName, AnimationCurve& ioValue) override {
        std::string text;
        for (const Keyframe& key : ioValue.keys()) text += fmt::format("{} {} {} {},", key.time, key.value, key.inTangent, key.outTangent);
        Add(iName, text);
    }
    void Reference(const char* iName, RefBase& ioRef, const RefTarget&) override {
        // The target's address stands for the handle, so a clone that points to an equal but
        // different object does not match. A handle without a target prints as a null address.
        Add(iName, fmt::format("{}", static_cast<const void*>(ioRef.rawTarget())));
    }
    void References(const char* iName, RefList& ioList) override {
        std::string text;
        for (size_t i = 0; i < ioList.Size(); ++i) text += fmt::format("{},", static_cast<const void*>(ioList.At(i).rawTarget()));
        Add(iName, text);
    }
    void AssetField(const char* iName, std::shared_ptr<Asset>& ioAsset, const std::type_info&) override {
        Add(iName, fmt::format("{}", static_cast<const void*>(ioAsset.get())));
    }
    // Each record's fields under the list's name and the record's index.
    void Records(const char* iName, RecordList& ioList) override {
        // The size is recorded under the list's own name, so a list that grows shows a change
        // there too. A list "items" with one record holding "x" gives "items" with the text 1,
        // then "items[0].x". Since each record gets a recorder of its own, nested lists build
        // names such as "a[0].b[1].c".
        Add(iName, std::to_string(ioList.Size()));
        for (size_t i = 0; i < ioList.Size(); ++i) {
            FieldRecorder record;
            ioList.VisitRecord(i, record);
            for (auto& [field, value] : record.fields) fields.emplace_back(fmt::format("{}[{}].{}", iName, i, field), std::move(value));
        }
    }
    using FieldVisitor::Field;

private:
    static std::string Text(const glm::vec3& iValue) { return fmt::format("{} {} {}", iValue.x, iValue.y, iValue.z); }
    void Add(const char* iName, std::string iValue) { fields.emplace_back(iName, std::move(iValue)); }
};

// Gives every field a value unlike its default; a handle gets a target of its type from the pool,
// an asset one of its class. Names the fields it could not fill.
class FieldFiller : public FieldVisitor {
public:
    // The pool and the object are kept by reference, so both must outlive the filler.
    FieldFiller(const std::vector<Component*>& iPool, SceneObject& iObject) : mPool(iPool), mObject(iObject) {}
    std::vector<std::string> unfilled;

    void Field(const char*, bool& ioValue) override { ioValue = !ioValue; }
    // One step, so a checked enumeration usually lands on its next case.
    void Field(const char*, int& ioValue) override { ioValue += 1; }
    // The name goes on the unfilled list, which lets the test accept that this field still has its
    // default.
    void OutOfRange(const char* iName, int) override { unfilled.push_back(iName); }
    // Doubling as well as adding changes large values too, where adding 1.25 alone could be lost
    // to rounding. A default of 0 becomes 1.25 and 1 becomes 3.25; only -1.25 would map to itself.
    void Field(const char*, float& ioValue) override { ioValue = ioValue * 2.0f + 1.25f; }
    void Field(const char*, std::string& ioValue) override { ioValue += "-filled"; }
    void Field(const char*, glm::vec2& ioValue) override { ioValue += glm::vec2(0.5f, 1.5f); }
    void Field(const char*, glm::vec3& ioValue) override { ioValue += glm::vec3(0.5f, 1.5f, 2.5f); }
    void Field(const char*, glm::vec4& ioValue) override { ioValue += glm::vec4(0.5f, 1.5f, 2.5f, 3.5f); }
    // This factor has length 1, so a unit rotation stays one. It turns by 120 degrees about the
    // diagonal (1, 1, 1), and the identity becomes (0.5, 0.5, 0.5, 0.5).
    void Field(const char*, glm::quat& ioValue) override { ioValue = glm::quat(0.5f, 0.5f, 0.5f, 0.5f) * ioValue; }
    // Red is stepped from its old value, so the text changes even where the other channels already
    // hold these fixed numbers.
    void Field(const char*, Color& ioValue) override { ioValue = Color(ioValue.r + 0.1f, 0.2f, 0.3f, 0.4f); }
    void Field(const char*, std::vector<int>& ioValue) override { ioValue.push_back(3); }
    void Field(const char*, std::vector<float>& ioValue) override { ioValue.push_back(3.5f); }
    void Field(const char*, std::vector<std::string>& ioValue) override { ioValue.push_back("extra"); }
    void Field(const char*, std::vector<glm::vec2>& ioValue) override { ioValue.emplace_back(0.25f, 0.75f); }
    void Field(const char*, std::vector<glm::vec3>& ioValue) override { ioValue.emplace_back(1, 2, 3); }
    // One unit after the last key, so the new key does not fall on the time of an existing one.
    void Field(const char*, AnimationCurve& ioValue) override { ioValue.AddKey(ioValue.lastKeyTime() + 1.0f, 4.0f); }
    void Reference(const char* iName, RefBase& ioRef, const RefTarget& iTarget) override {
        if (Object* target = TargetFor(iTarget)) {
            ioRef.Retarget(target);
        } else {
            unfilled.push_back(iName);
        }
    }
    void References(const char* iName, RefList& ioList) override {
        Object* target = TargetFor(ioList.TargetType());
        // push_back returns void, so its call can be the operand of return in a void method.
        if (!target) return unfilled.push_back(iName);
        ioList.Resize(ioList.Size() + 1);
        ioList.At(ioList.Size() - 1).Retarget(target);
    }
    // One more record, its own fields filled.
    void Records(const char*, RecordList& ioList) override {
        ioList.Resize(ioList.Size() + 1);
        // Only the added record is filled, and by this same filler. An inner field that cannot be
        // filled is therefore listed under its bare name, without the list name and index that the
        // recorder puts before it.
        ioList.VisitRecord(ioList.Size() - 1, *this);
    }
    void AssetField(const char* iName, std::shared_ptr<Asset>& ioAsset, const std::type_info& iKind) override {
        for (const auto& asset : mAssets) {
            // Through a reference to a polymorphic object typeid gives the class of the object
            // itself, not Asset. The match is exact: a field whose kind is a base of one of the
            // held classes stays unfilled.
            const Asset& held = *asset;
            if (typeid(held) == iKind) {
                ioAsset = asset;
                return;
            }
        }
        unfilled.push_back(iName);
    }
    using FieldVisitor::Field;

private:
    Object* TargetFor(const RefTarget& iTarget) {
        // Handles of any kind other than Component get the scene object that carries the component
        // under test.
        if (iTarget.kind != RefTarget::Kind::Component) return &mObject;
        for (Component* component : mPool) {
            // The first component in pool order that passes IsA is taken, so a handle to a base
            // type can be met by a derived component. With no match the caller gets null and lists
            // the field as unfilled.
            if (component->type().IsA(*iTarget.component)) return component;
        }
        return nullptr;
    }

    const std::vector<Component*>& mPool;
    SceneObject& mObject;
    // One asset for each of these three classes; a field of another asset class ends up in the
    // unfilled list.
    std::vector<std::shared_ptr<Asset>> mAssets = {std::make_shared<Texture>(2, 2), std::make_shared<Mesh>(),
                                                  std::make_shared<Material>()};
};

Fields Record(Component& iComponent) {
    FieldRecorder recorder;
    iComponent.VisitFields(recorder);
    return recorder.fields;
}

TEST(GameAssetTypesTest, EveryRegisteredComponentCopiesEveryFieldOfItsList) {
    Engine engine;
    EngineSystems systems(engine, test::AssetsRoot());
    GameAssetTypes::Register(engine.components(), systems.assets());
    const ComponentRegistry& registry = engine.components();
    const std::vector<std::string> names = registry.Names();
    // With an empty registry both loops below would do nothing and the test would pass without a
    // check.
    ASSERT_GT(names.size(), 10u);

    // One inert object per type holds a component of it, as a target for handles of that type.
    std::vector<std::unique_ptr<SceneObject>> holders;
    // These pointers do not own: each component belongs to its object in holders. The objects sit
    // behind unique_ptr, so they keep their addresses while the vector grows.
    std::vector<Component*> pool;
    for (const std::string& name : names) {
        if (name == "Transform") continue;
        holders.push_back(std::make_unique<SceneObject>("pool " + name));
        pool.push_back(holders.back()->AddComponent(registry.Create(name)).get());
    }

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        if (name == "Transform") continue;
        SceneObject object("filled " + name);
        Component& filled = *object.AddComponent(registry.Create(name));
        // Recorded before the filler runs. The record is text, so later changes to the component
        // do not reach it.
        const Fields defaults = Record(filled);
        FieldFiller filler(pool, object);
        filled.VisitFields(filler);
        const Fields values = Record(filled);
        // A list of records grows by one filled record; every other field keeps its place.
        ASSERT_GE(values.size(), defaults.size());
        for (const auto& entry : values) {
            const std::string& field = entry.first;
            const std::string& value = entry.second;
            // Looked up by name and not by position, because the entries of an added record shift
            // those that follow. The entries of a new record, such as "items[0].x", have no
            // counterpart among the defaults and are not compared.
            const auto before = std::find_if(defaults.begin(), defaults.end(), [&](const auto& iDefault) { return iDefault.first == field; });
            const bool skipped = std::find(filler.unfilled.begin(), filler.unfilled.end(), field) != filler.unfilled.end();
            // A field whose value the filler could not change would let a dropped copy pass unseen.
            if (!skipped && before != defaults.end() && value == before->second) ADD_FAILURE() << field << " kept its default";
        }

        std::unique_ptr<Component> copy = filled.Clone();
        // Compares every entry, also those the filler could not change. For these a copy that
        // dropped the value would still look right if the clone starts from the same default,
        // which is why the loop above insists on changed values.
        EXPECT_EQ(Record(*copy), values);
    }
}

}  // namespace
}  // namespace grim
