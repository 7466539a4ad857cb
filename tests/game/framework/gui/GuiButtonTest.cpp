/*
 * Exercises GuiButton from construction to destruction: its quad and fitted collider, size and
 * texture proportions, hit tests, state textures, logged build failures, adoption of a template
 * object, and the sound of a hit. The visual and hit tests share a fixture that writes textures
 * and holds one root object for the buttons; a tap is a ray, written out directly or made by TapAt
 * from a camera and a world point, and goes to Raycast. The sound tests use a second fixture whose
 * backend lists the plays a Raycast caused. Size and texture have to be set before
 * ApplyTextureProportionalSize, which works out the scale from both.
 */
#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/LogCapture.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/render/MeshFilter.h"
#include "game/framework/ExceptionTracker.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/states/RootGameScript.h"
#include "tests/game/framework/SoundFixture.h"
#include "tests/game/framework/gui/WidgetFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class GuiButtonTest : public test::WidgetFixture {
protected:
    // The 2:1 texture makes a proportional button wider than high, which a square one could not
    // show; the second texture is there to be told apart from it. Both are written before a test
    // loads them by the same path.
    GuiButtonTest() {
        WriteTexture("Gui/Wide", 256, 128);
        WriteTexture("Gui/Pressed", 64, 64);
        mRoot = mEngine.scene().CreateObject("Screen Root");
    }
    // A textured button built the way the screens build theirs.
    std::unique_ptr<GuiButton> TexturedButton(float iSize) {
        auto button = std::make_unique<GuiButton>(mRoot);
        button->SetTexture(ResourceUtils::LoadTexture("Gui/Wide"));
        button->SetSize(iSize);
        button->SetLayer(GuiSpace::Layer);
        // Has to come last: it turns the size and the loaded texture's ratio into the scale, so
        // 0.15 with 256 x 128 gives 0.3 x 0.15.
        button->ApplyTextureProportionalSize();
        return button;
    }
    // Reads what the button's material draws at the moment, which can differ from texture(), the
    // main texture, once a state is set.
    std::shared_ptr<Texture> Shown(const GuiButton& iButton) { return iButton.material()->mainTexture(); }
    // A template of a quad turned to the camera, 0.4 across, with a child; iCollider adds a box
    // collider of that size (in the quad's units) to its root.
    Ref<SceneObject> InstanceOfTemplate(const std::string& iCollider) {
        // The fragment opens with a comma because it is appended after the MeshRenderer entry
        // inside the components array. Without a collider it must be empty, as a trailing comma is
        // not valid JSON.
        const std::string collider =
            iCollider.empty() ? "" : R"(, {"type": "BoxCollider", "fields": {"size": )" + iCollider + "}}";
        // One path per collider: the database keeps what it loaded.
        const std::string path = iCollider.empty() ? "Gui/Crown Button" : "Gui/Boxed Crown Button";
        // All non-empty iCollider values share one path, so a test can use just one such size: a
        // second one would get the template loaded for the first.
        WriteText(path + ".json", R"({"kind": "Template", "root": {"name": "Crown", "rotation": [90, 180, 0],
            "scale": [0.4, 0.4, 0.4], "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": ")" + std::string(ResourceUtils::PlaneMeshLocation) + R"( Mesh"}},
            {"type": "MeshRenderer", "fields": {"sharedMaterial": ")" +
                  ResourceUtils::GetMaterialLocation(ResourceUtils::MaterialType::Gui) + R"("}})" + collider + R"(],
            "children": [{"name": "Glow"}]}})");
        return SceneTemplate::InstantiateTemplate(path, &mRoot->transform());
    }

    Ref<SceneObject> mRoot;
};

TEST_F(GuiButtonTest, AButtonIsAQuadFacingTheGuiCameraUnderItsRoot) {
    GuiButton button(mRoot);
    const Ref<SceneObject>& object = button.gameObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->name(), "Button");
    EXPECT_EQ(button.buttonName(), "Button");
    EXPECT_EQ(object->layer(), 5);
    EXPECT_EQ(object->transform().parent(), &mRoot->transform());
    ExpectNear(button.rotation(), {90, 180, 0}, 1e-4f);
    EXPECT_EQ(object->GetComponent<MeshFilter>()->sharedMesh(), ResourceUtils::LoadMesh("GUI/Mesh/Mesh_Button_Square"));
    // The quad lies in its local XZ plane and the rotation turns it to the camera, so its box has
    // no thickness along y. Screen size comes from the transform's scale, not from this box.
    Ref<BoxCollider> collider = object->GetComponent<BoxCollider>();
    ASSERT_TRUE(collider);
    // Fitted to the unit quad.
    ExpectNear(collider->size(), {1, 0, 1});
    EXPECT_EQ(button.material()->shader(), "Gui/Plane");
    // The loaded material is shared; the button's own copy is what changes.
    EXPECT_NE(button.material(), ResourceUtils::LoadMaterial(GuiButton::BtnMaterialLocation));
}

TEST_F(GuiButtonTest, ATexturedButtonTakesItsTexturesProportions) {
    std::unique_ptr<GuiButton> button = TexturedButton(0.15f);
    // 256 / 128 = 2, so x is 0.15 * 2 while y and z keep the size. After the rotation local z is
    // the height on screen, which is why the world bounds below are 0.3 x 0.15.
    ExpectNear(button->localScale(), {0.3f, 0.15f, 0.15f});
    const Bounds bounds = button->bounds();
    EXPECT_NEAR(bounds.size().x, 0.3f, 1e-5f);
    EXPECT_NEAR(bounds.size().y, 0.15f, 1e-5f);
    EXPECT_EQ(Shown(*button), button->texture());
}

TEST_F(GuiButtonTest, SizeActsOnlyOnAChangeButProportionsStillApply) {
    GuiButton button(mRoot);
    button.SetLocalScale({2, 2, 2});
    // A new button already has size 1, so this call changes nothing and the scale of 2 set
    // directly survives.
    button.SetSize(1.0f);
    ExpectNear(button.localScale(), {2, 2, 2});
    button.SetTexture(ResourceUtils::LoadTexture("Gui/Wide"));
    button.ApplyTextureProportionalSize();
    // Computed from the size, still 1, and the 2:1 ratio; the earlier scale of 2 in y and z is
    // overwritten, not multiplied.
    ExpectNear(button.localScale(), {2, 1, 1});
    // A real change writes a uniform scale and so drops the proportions.
    // ApplyTextureProportionalSize has to be called again after a new size to get them back.
    button.SetSize(0.5f);
    ExpectNear(button.localScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(GuiButtonTest, TheHitAreaFollowsTheColliderSizeMultiplier) {
    Ref<Camera> camera = MakeGuiCamera();
    std::unique_ptr<GuiButton> button = TexturedButton(0.15f);
    button->SetPosition({0.2f, -0.1f, 0.0f});
    // Taps just outside the drawn 0.3 x 0.15 quad, and beyond the 15 % margin of a 1.3 collider.
    struct Case {
        float multiplier;
        glm::vec3 tap;
        bool hit;
    };
    // Offsets are from the button's centre at (0.2, -0.1). With multiplier 1 the half width is
    // 0.15, so 0.16 misses. With 1.3 the half width is 0.195 and the half height 0.0975: 0.16 and
    // 0.19 sideways and 0.095 upwards hit, 0.2 sideways and 0.1 downwards miss.
    const Case cases[] = {
        {1.0f, {0.2f, -0.1f, 0}, true},        {1.0f, {0.2f + 0.16f, -0.1f, 0}, false},
        {1.3f, {0.2f + 0.16f, -0.1f, 0}, true}, {1.3f, {0.2f, -0.1f + 0.095f, 0}, true},
        {1.3f, {0.2f - 0.19f, -0.1f, 0}, true}, {1.3f, {0.2f + 0.2f, -0.1f, 0}, false},
        {1.3f, {0.2f, -0.1f - 0.1f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multiplier << " at " << c.tap.x << ", " << c.tap.y);
        // The same button gets 1.3 several times in a row, so the factor must not build up: 1.3 *
        // 1.3 = 1.69 would give a half width of about 0.25 and turn the miss at 0.2 into a hit.
        button->SetColliderSizeMuliplyer(c.multiplier);
        EXPECT_EQ(button->Raycast(TapAt(*camera, c.tap)), c.hit);
    }
}

TEST_F(GuiButtonTest, ADisabledButtonIsHiddenAndNeverHit) {
    Ref<Camera> camera = MakeGuiCamera();
    std::unique_ptr<GuiButton> button = TexturedButton(0.15f);
    const Ray tap = TapAt(*camera, {0, 0, 0});
    // Proves the ray hits while the button is enabled, so that the miss below can come only from
    // disabling it.
    ASSERT_TRUE(button->Raycast(tap));
    button->SetEnabled(false);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_FALSE(button->Raycast(tap));
    button->SetEnabled(true);
    EXPECT_TRUE(button->Raycast(tap));
}

TEST_F(GuiButtonTest, ARayThatStartsTooFarAwayMisses) {
    std::unique_ptr<GuiButton> button = TexturedButton(0.15f);
    // The button lies at z 0, so these two rays have 99 and 101 units to travel; the reach of a
    // hit test ends between the two.
    EXPECT_TRUE(button->Raycast(Ray{{0, 0, -99}, {0, 0, 1}}));
    EXPECT_FALSE(button->Raycast(Ray{{0, 0, -101}, {0, 0, 1}}));
}

TEST_F(GuiButtonTest, StatesShowTheirTexturesFallingBackToTheMainOne) {
    std::unique_ptr<GuiButton> button = TexturedButton(0.15f);
    const std::shared_ptr<Texture> wide = button->texture();
    // No hover texture was set, so the main one stays visible.
    button->SetState(GuiButton::State::Hover);
    EXPECT_EQ(Shown(*button), wide);
    button->SetTexturePressed(ResourceUtils::LoadTexture("Gui/Pressed"));
    button->SetState(GuiButton::State::Pressed);
    EXPECT_EQ(Shown(*button), button->texturePressed());
    // The same state again does nothing, even when the picture was changed behind its back.
    button->ShowTexture(wide);
    button->SetState(GuiButton::State::Pressed);
    EXPECT_EQ(Shown(*button), wide);
    button->SetState(GuiButton::State::None);
    EXPECT_EQ(Shown(*button), wide);
    EXPECT_EQ(button->state(), GuiButton::State::None);
    // A value outside the enum must be refused without being stored: the state is still None
    // afterwards.
    EXPECT_THROW(button->SetState(static_cast<GuiButton::State>(7)), ArgumentOutOfRangeError);
    EXPECT_EQ(button->state(), GuiButton::State::None);
}

TEST_F(GuiButtonTest, TheErrorCollectorKeepsTheOneLineOfAMissingButtonMesh) {
    // The tracker has to exist before the faulty button is built, because the error is reported
    // during construction.
    Ref<ExceptionTracker> tracker = mEngine.scene().CreateObject(ExceptionTracker::ObjectName)->AddComponent<ExceptionTracker>();
    GuiButton missing(mRoot, std::string("Mesh_Missing"));
    ASSERT_EQ(tracker->messageList().size(), 1u);
    EXPECT_NE(tracker->messageList()[0].find("Button Initialization: Unable to load Button Mesh at (GUI/Mesh/Mesh_Missing)."),
              std::string::npos);
    // An empty optional is not a missing mesh: this button is built without an error, so the
    // tracker's count stays at 1.
    GuiButton built(mRoot, std::optional<std::string>());
    EXPECT_EQ(tracker->messageList().size(), 1u);
}

TEST_F(GuiButtonTest, AMissingMeshTemplateLeavesAnUnbuiltButtonThatFallsBack) {
    LogCapture log;
    GuiButton button(mRoot, std::string("Mesh_Missing"));
    ASSERT_EQ(log.entries().size(), 1u) << "the button's line only";
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.entries()[0].message, "Button Initialization: Unable to load Button Mesh at (GUI/Mesh/Mesh_Missing).");
    EXPECT_FALSE(button.gameObject());
    button.SetTexture(ResourceUtils::LoadTexture("Gui/Wide"));
    button.SetSize(0.2f);
    button.ApplyTextureProportionalSize();
    button.SetPosition({1, 2, 3});
    button.SetColliderSizeMuliplyer(1.3f);
    button.SetEnabled(false);
    // The size of 0.2 was ignored because there is no object to scale; the getters answer with
    // defaults instead of failing.
    EXPECT_FLOAT_EQ(button.size(), 1.0f);
    ExpectNear(button.position(), {0, 0, 0});
    EXPECT_EQ(button.bounds(), Bounds());
    EXPECT_EQ(button.material(), nullptr);
    EXPECT_FALSE(button.Raycast(Ray{{0, 0, -1}, {0, 0, 1}}));
}

TEST_F(GuiButtonTest, ANullMeshIsLoggedAndTheButtonIsBuiltAnyway) {
    LogCapture log;
    // Unlike a mesh name that can't be loaded, a null mesh doesn't stop construction: the object
    // exists and has its layer.
    GuiButton button(mRoot, std::shared_ptr<Mesh>());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GuiButton Unable to Initialize: Mesh is null"));
    EXPECT_TRUE(button.gameObject());
    EXPECT_EQ(button.gameObject()->layer(), 5);
}

TEST_F(GuiButtonTest, AfterDestroyTheSettersDoNothing) {
    std::unique_ptr<GuiButton> button = TexturedButton(0.15f);
    // A copy of the Ref, independent of the button's own; it turns false when the object itself is
    // destroyed.
    Ref<SceneObject> object = button->gameObject();
    button->Destroy();
    EXPECT_FALSE(object);
    button->SetSize(0.4f);
    button->SetLocalPosition({1, 0, 0});
    // The last size set before Destroy is kept, where a button that was never built reports 1.
    EXPECT_FLOAT_EQ(button->size(), 0.15f);
    EXPECT_FALSE(button->Raycast(Ray{{0, 0, -1}, {0, 0, 1}}));
}

// The hit sound, with the sound system over silent clips.
class GuiButtonSoundTest : public test::SoundTest {
protected:
    GuiButtonSoundTest() {
        AddClip("click1");
        AddClip("switch1");
        // Each sound lists a single clip, so the clip name in a recorded play tells which sound
        // was asked for.
        SetManifest({{GuiButton::DefaultSoundClip, {{"Main", {"click1"}}}}, {"GUI_Button_Switch", {{"Main", {"switch1"}}}}});
        LoadDatabase();
        GiveProfile();
        SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
        auto quad = std::make_shared<Mesh>();
        // A unit quad in the XZ plane, the plane GuiButton's rotation turns to the camera. The
        // button keeps its default size of 1 and so reaches 0.5 to either side of the origin.
        quad->SetVertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}});
        quad->SetTriangles({0, 2, 1, 0, 3, 2});
        // The pack's material is not in this root; the button is drawn without it.
        LogCapture quiet;
        mButton = std::make_unique<GuiButton>(Ref<SceneObject>(), quad);
    }
    // Straight through the quad's centre; mMiss runs parallel at x 2, far beyond its edge at 0.5.
    const Ray mTap{{0, 0, -1}, {0, 0, 1}};
    const Ray mMiss{{2, 0, -1}, {0, 0, 1}};
    std::unique_ptr<GuiButton> mButton;
};

TEST_F(GuiButtonSoundTest, EveryHitPlaysTheButtonSoundAtHalfVolume) {
    EXPECT_TRUE(mButton->Raycast(mTap));
    // A second tap straight after the first must be heard too, while the miss further down leaves
    // the count at 2.
    EXPECT_TRUE(mButton->Raycast(mTap));
    ASSERT_EQ(backend().plays().size(), 2u);
    EXPECT_EQ(backend().plays()[0].clip, "click1");
    EXPECT_FLOAT_EQ(backend().plays()[0].volume, 0.5f);
    EXPECT_FALSE(mButton->Raycast(mMiss));
    EXPECT_EQ(backend().plays().size(), 2u);
}

TEST_F(GuiButtonSoundTest, TheSoundCanBeChangedOrSilenced) {
    mButton->SetSoundClipOnRaycast("GUI_Button_Switch");
    EXPECT_TRUE(mButton->Raycast(mTap));
    mButton->SetSoundClipOnRaycast("");
    // The tap still counts as a hit although no play is added, so the total stays at 1: the sound
    // has no say in Raycast's answer.
    EXPECT_TRUE(mButton->Raycast(mTap));
    ASSERT_EQ(backend().plays().size(), 1u);
    EXPECT_EQ(backend().plays()[0].clip, "switch1");
}

TEST_F(GuiButtonSoundTest, TheSilentHitTestAnswersAsTheRaycastWithoutASound) {
    EXPECT_TRUE(mButton->Hits(mTap));
    EXPECT_FALSE(mButton->Hits(mMiss));
    // Disabling must reach Hits as well as Raycast, or the two would disagree about a hidden
    // button.
    mButton->SetEnabled(false);
    EXPECT_FALSE(mButton->Hits(mTap));
    EXPECT_TRUE(backend().plays().empty());
}

TEST_F(GuiButtonSoundTest, ADisabledButtonPlaysNothing) {
    mButton->SetEnabled(false);
    EXPECT_FALSE(mButton->Raycast(mTap));
    EXPECT_TRUE(backend().plays().empty());
}

TEST_F(GuiButtonTest, AnAdoptedTemplateObjectIsTheButtonOnTheGuiLayerAndGoesWithIt) {
    const Ref<Camera> camera = MakeGuiCamera();
    struct Case {
        std::string collider;
        // World x of a tap on the button's centre line, and whether it hits.
        float tapX;
        bool hit;
    };
    // Without a collider of its own the button gets one fitted to its 0.4 wide quad.
    const Case cases[] = {{"", 0.15f, true}, {"", 0.25f, false}, {"[2, 1, 2]", 0.35f, true}, {"[2, 1, 2]", 0.45f, false}};
    // The quad reaches 0.2 from the centre, so 0.15 hits and 0.25 misses. The template's own box
    // of 2 units at scale 0.4 is 0.8 wide and reaches 0.4, so 0.35 hits and 0.45 misses: Adopt
    // keeps an existing collider and does not refit it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collider + " at " + std::to_string(c.tapX));
        const Ref<SceneObject> instance = InstanceOfTemplate(c.collider);
        ASSERT_TRUE(instance);
        // Moves the root off the GUI layer first, so that the layer checked below must come from
        // Adopt, which has to cover the child too.
        instance->SetLayer(0);
        std::unique_ptr<GuiButton> button = GuiButton::Adopt(OwnedSceneObject(instance));
        EXPECT_EQ(button->gameObject(), instance);
        EXPECT_EQ(instance->layer(), GuiSpace::Layer);
        EXPECT_EQ(instance->transform().GetChild(0).sceneObject().layer(), GuiSpace::Layer);
        // Texture and size are taken over from the object: the texture from its material, the size
        // from its scale of 0.4.
        EXPECT_EQ(button->texture(), mDatabase.Load<Texture>("Fixture/White"));
        EXPECT_FLOAT_EQ(button->size(), 0.4f);
        EXPECT_EQ(button->Raycast(TapAt(*camera, {c.tapX, 0.0f, 0.0f})), c.hit);
        // The button owns the adopted object and must destroy it here; otherwise it would stay
        // under the root beside the next case's instance.
        button.reset();
        EXPECT_FALSE(instance);
    }
}

TEST_F(GuiButtonTest, AdoptingNoObjectGivesAButtonThatFallsBack) {
    std::unique_ptr<GuiButton> button = GuiButton::Adopt(OwnedSceneObject());
    EXPECT_FALSE(button->gameObject());
    EXPECT_FALSE(button->Raycast(Ray{{0, 0, -1}, {0, 0, 1}}));
    // The layer is answered even though there is no object to read it from.
    EXPECT_EQ(button->layer(), GuiSpace::Layer);
}

}  // namespace
}  // namespace grim
