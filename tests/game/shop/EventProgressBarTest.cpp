/*
 * Checks the event's progress bar: a frame, a global and a local fill, backplates, and reward
 * icons at milestones. Contributions are handed over through setters and take effect on the
 * objects at the next update, so the tests set, update and then read the transforms and materials.
 * Milestones bend the mapping from contribution to fill length, and the local share is cut out of
 * the end of the global fill. The last tests cover the generated frame mesh, a missing mesh
 * template and the lifetime of the bar's objects.
 */
#include "game/shop/EventProgressBar.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GuiSpace.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/framework/gui/GuiBuilders.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using MileStone = EventProgressBar::MileStone;

class EventProgressBarTest : public test::PopupFixture {
protected:
    // The width handed to the bar includes its border. The fills use only the inner 1.0, so they
    // run from -0.5 to 0.5 around the bar's centre.
    static constexpr float Width = 1.084f;
    static constexpr float Inner = 1.0f;

    EventProgressBarTest() : mParent(GuiBuilders::CreateObject({}, "Event Window")) {
        for (const char* picture : {"Event Gui/BarBorder", "Event Gui/BarFill", "Event Gui/BarContribution", "Shop Gui/ShopItem Pack New Backplate",
                                    "Icons/Reward_A", "Icons/Reward_B"}) {
            // Textures and the material are written before a test builds a bar, so they can be
            // found when it is constructed.
            WriteTexture(std::string("Gui/Prorotype/") + picture, 64, 64);
        }
        // The stored 0.5 is neither of the two values the bar writes, 0 and 1, so an icon whose
        // material was left untouched would show up in the checks.
        WriteText(ResourceUtils::GetMaterialLocation(ResourceUtils::MaterialType::GuiGrayScale) + ".json",
                  R"({"kind": "Material", "shader": "Gui/Grayscale", "floats": {"_Lerp": 0.5}})");
    }

    // Rewards at a quarter and at three quarters of the target, their icons at 0.3 and 0.7 of the bar.
    static std::vector<MileStone> TwoMileStones() {
        // The second argument is the contribution at which the milestone is reached, the third the
        // place along the bar. Keeping them apart, as in 0.25 and 0.3, shows which of the two a
        // result comes from.
        return {MileStone("Gui/Prorotype/Icons/Reward_A", 0.25f, 0.3f), MileStone("Gui/Prorotype/Icons/Reward_B", 0.75f, 0.7f)};
    }
    // The lengths of the global and the local fill.
    static glm::vec2 Fills(const EventProgressBar& iBar) {
        // A fill's length is its x scale; the result carries the global one in x and the local one
        // in y.
        return {iBar.globalBar()->transform().localScale().x, iBar.localBar()->transform().localScale().x};
    }
    static float Lerp(const EventProgressBar::MileStoneElement& iElement) {
        return iElement.icon()->GetComponent<MeshRenderer>()->material()->GetFloat("_Lerp");
    }

    Ref<SceneObject> mParent;
};

TEST_F(EventProgressBarTest, ItBuildsTheFrameTheFillsTheIconsAndTheTargetUnderItsOwnRoot) {
    EventProgressBar bar(mParent, Width, 10000, TwoMileStones());
    EXPECT_EQ(bar.root()->name(), "Progress Bar");
    EXPECT_EQ(bar.root()->transform().parent(), &mParent->transform());
    EXPECT_EQ(bar.barFrame()->name(), "Item Backplate");
    EXPECT_EQ(bar.barFrame()->layer(), GuiSpace::Layer);
    EXPECT_EQ(bar.barFrame()->GetComponent<MeshRenderer>()->material()->mainTexture()->path(), EventProgressBar::BarFrameTextureLocation);
    test::ExpectNear(bar.barFrame()->transform().localPosition(), {0.0f, 0.0f, -0.1f});
    ASSERT_NE(bar.barFrameFilter()->sharedMesh(), nullptr);
    EXPECT_EQ(bar.barFrameFilter()->sharedMesh()->name(), "Shop Item Backpalte Mesh");

    // Thousands are set apart by a space and one more space ends the text; a value below a
    // thousand gets only the latter, as in "250 ".
    EXPECT_EQ(bar.maxValueText()->text(), "10 000 ");
    EXPECT_EQ(bar.maxValueText()->color(), Color::FromBytes(143, 229, 3, 255));
    test::ExpectNear(bar.maxValueText()->localScale(), glm::vec3(0.015f));
    test::ExpectNear(bar.maxValueText()->localPosition(), {Inner / 2.0f, 0.0014f, -0.1f});

    EXPECT_EQ(bar.globalBar()->name(), "Bar");
    EXPECT_EQ(bar.globalBar()->GetComponent<MeshRenderer>()->material()->mainTexture()->path(), EventProgressBar::GlobalBarTextureLocation);
    EXPECT_EQ(bar.localBar()->GetComponent<MeshRenderer>()->material()->mainTexture()->path(), EventProgressBar::LocalBarTextureLocation);
    EXPECT_EQ(Fills(bar), glm::vec2(0.0f)) << "both contributions start at 0";

    ASSERT_EQ(bar.mileStoneElements().size(), 2u);
    const EventProgressBar::MileStoneElement& first = bar.mileStoneElements()[0];
    EXPECT_EQ(first.icon()->name(), "Mile Stone Element");
    test::ExpectNear(first.icon()->transform().localScale(), glm::vec3(EventProgressBar::MileStoneElement::Size));
    EXPECT_FLOAT_EQ(first.availabilityPoint(), 0.25f);
    EXPECT_FLOAT_EQ(first.milestonePoint(), 0.3f);

    // One backplate per segment up to each icon.
    ASSERT_EQ(bar.backplates().size(), 2u);
    // The first segment runs from 0 to 0.3 of the bar, so it is 0.3 long with its centre at -0.5 +
    // 0.15 = -0.35. The second runs from 0.3 to 0.7, so it is 0.4 long and centred at 0. The
    // stretch past the last icon gets no backplate.
    test::ExpectNear(bar.backplates()[0]->transform().localPosition(), {-0.35f, 0.0f, 0.0f});
    test::ExpectNear(bar.backplates()[0]->transform().localScale(), {0.3f, 1.0f, 0.08f});
    test::ExpectNear(bar.backplates()[1]->transform().localPosition(), {0.0f, 0.0f, 0.0f});
    test::ExpectNear(bar.backplates()[1]->transform().localScale(), {0.4f, 1.0f, 0.08f});
    EXPECT_EQ(bar.backplates()[1]->name(), "Backplate");
}

TEST_F(EventProgressBarTest, WithoutMileStonesOneBackplateSpansTheInnerWidth) {
    EventProgressBar bar(mParent, Width, 250, {});
    ASSERT_EQ(bar.backplates().size(), 1u);
    test::ExpectNear(bar.backplates()[0]->transform().localPosition(), glm::vec3(0.0f));
    test::ExpectNear(bar.backplates()[0]->transform().localScale(), {Inner, 1.0f, 0.08f});
    EXPECT_EQ(bar.maxValueText()->text(), "250 ");
}

TEST_F(EventProgressBarTest, TheFillFollowsTheMileStonesAndRunsOnLinearlyPastTheLast) {
    struct Case {
        float global;
        float withMileStones;
        float without;
    };
    // Between two milestones the length is interpolated. A contribution of 0.125 is halfway to
    // 0.25 and gives half of 0.3, which is 0.15; 0.5 is halfway from 0.25 to 0.75 and gives 0.3 +
    // 0.2 = 0.5; 0.875 is halfway through the rest and gives 0.7 + 0.15 = 0.85. Values below 0 and
    // above 1 are clamped, and without milestones the length equals the contribution.
    const Case cases[] = {
        {-0.5f, 0.0f, 0.0f},  {0.0f, 0.0f, 0.0f},   {0.125f, 0.15f, 0.125f}, {0.25f, 0.3f, 0.25f},
        {0.5f, 0.5f, 0.5f},   {0.75f, 0.7f, 0.75f}, {0.875f, 0.85f, 0.875f}, {1.0f, 1.0f, 1.0f},
        {3.0f, 1.0f, 1.0f},
    };
    EventProgressBar bar(mParent, Width, 100, TwoMileStones());
    EventProgressBar plain(mParent, Width, 100, {});
    for (const Case& c : cases) {
        for (EventProgressBar* each : {&bar, &plain}) {
            each->SetGlobalContribution(c.global);
            // With no local share the whole length belongs to the global fill, so it can be read
            // from that one object.
            each->SetLocalContribution(0.0f);
            each->Update(0.0f);
        }
        EXPECT_NEAR(Fills(bar).x, Inner * c.withMileStones, 1e-5f) << c.global;
        EXPECT_NEAR(Fills(plain).x, Inner * c.without, 1e-5f) << c.global;
        // The fill is scaled around its centre, so it has to be moved by half its length to keep
        // its left end at -0.5: a length of 0.3 puts the centre at -0.35.
        EXPECT_NEAR(bar.globalBar()->transform().localPosition().x, -Inner / 2.0f + Fills(bar).x / 2.0f, 1e-5f);
    }
}

TEST_F(EventProgressBarTest, ThePlayersShareIsTheLastPartOfTheFill) {
    struct Case {
        float local;
        float globalLength;
        float localLength;
    };
    // A global contribution of a half fills half the bar.
    const Case cases[] = {{0.0f, 0.5f, 0.0f}, {0.25f, 0.375f, 0.125f}, {1.0f, 0.0f, 0.5f}, {2.0f, 0.0f, 0.5f}, {-1.0f, 0.5f, 0.0f}};
    EventProgressBar bar(mParent, Width, 100, TwoMileStones());
    bar.SetGlobalContribution(0.5f);
    for (const Case& c : cases) {
        bar.SetLocalContribution(c.local);
        bar.Update(0.0f);
        EXPECT_NEAR(Fills(bar).x, c.globalLength, 1e-5f) << c.local;
        EXPECT_NEAR(Fills(bar).y, c.localLength, 1e-5f) << c.local;
        // The local fill begins where the global one ends. For a share of 0.25 its centre is at
        // -0.5 + 0.375 + 0.0625 = -0.0625.
        test::ExpectNear(bar.localBar()->transform().localPosition(), {-Inner / 2.0f + c.globalLength + c.localLength / 2.0f, 0.0f, -0.05f});
        test::ExpectNear(bar.localBar()->transform().localScale(), {c.localLength, 1.0f, 0.08f});
    }
}

TEST_F(EventProgressBarTest, IconsSitAboveTheirPointsAndAreGreyedByTheirAvailability) {
    EventProgressBar bar(mParent, Width, 100, TwoMileStones());
    const EventProgressBar::MileStoneElement& first = bar.mileStoneElements()[0];
    const EventProgressBar::MileStoneElement& second = bar.mileStoneElements()[1];
    // The icon is placed by its milestone point and not by its availability: 0.3 - 0.5 = -0.2, and
    // 0.7 - 0.5 = 0.2 for the second.
    EXPECT_NEAR(first.localPosition().x, -0.2f, 1e-5f);
    // Raising the icon by its own extent keeps its lower edge 0.05 above the bar's centre line
    // whatever its height.
    EXPECT_NEAR(first.localPosition().y, first.bounds().extents.y + 0.05f, 1e-5f);
    EXPECT_NEAR(first.localPosition().z, -0.15f, 1e-5f);
    EXPECT_NEAR(second.localPosition().x, 0.2f, 1e-5f);

    // An icon is drawn "available" while its availability point is at or above the contribution.
    EXPECT_FLOAT_EQ(Lerp(first), 1.0f);
    EXPECT_FLOAT_EQ(Lerp(second), 1.0f);
    // Half is past the first availability point of 0.25 and short of the second at 0.75, so just
    // the first icon changes.
    bar.SetGlobalContribution(0.5f);
    bar.Update(0.0f);
    EXPECT_FLOAT_EQ(first.grayScale(), 0.0f);
    EXPECT_FLOAT_EQ(Lerp(first), 0.0f);
    EXPECT_FLOAT_EQ(Lerp(second), 1.0f);
    bar.SetGlobalContribution(0.75f);
    bar.Update(0.0f);
    EXPECT_FLOAT_EQ(Lerp(second), 1.0f) << "equal counts as available";

    // A value already written is not written again.
    first.icon()->GetComponent<MeshRenderer>()->material()->SetFloat("_Lerp", 0.5f);
    bar.Update(0.0f);
    EXPECT_FLOAT_EQ(Lerp(first), 0.5f);
}

TEST_F(EventProgressBarTest, TheFrameMeshKeepsItsCornersAndIsCentredOnTheBar) {
    const std::shared_ptr<Mesh> mesh = EventProgressBar::GenerateBackplateMesh(1.0f, 0.23f);
    ASSERT_NE(mesh, nullptr);
    // The 0.16 template at three quarters of its size, its corners 0.03 wide.
    test::ExpectNear(mesh->bounds().min(), {-0.48f, -0.095f, 0.0f});
    test::ExpectNear(mesh->bounds().max(), {0.48f, 0.095f, 0.0f});
    const std::vector<glm::vec3>& vertices = mesh->vertices();
    // Vertices 0 to 3 form the bottom row and 4 starts the next, so these differences are the left
    // and right corner widths and the bottom corner height. They must not stretch with the bar.
    EXPECT_NEAR(vertices[1].x - vertices[0].x, 0.03f, 1e-5f);
    EXPECT_NEAR(vertices[3].x - vertices[2].x, 0.03f, 1e-5f);
    EXPECT_NEAR(vertices[4].y - vertices[0].y, 0.03f, 1e-5f);
    // Nine patches of two triangles each make 9 * 2 * 3 = 54 indices.
    EXPECT_EQ(mesh->triangles().size(), 54u);
}

TEST_F(EventProgressBarTest, AMissingFrameTemplateIsLoggedAndTheFrameHasNoMesh) {
    // The template has to go before the bar is built, since the constructor is what loads it; the
    // log capture is started before that for the same reason.
    std::filesystem::remove(mRoot / (std::string(GuiBuilders::BackplateMeshLocation) + ".json"));
    LogCapture log;
    EventProgressBar bar(mParent, Width, 100, TwoMileStones());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Gui Popup Screen: Unable to load Mesh at Gui/Prorotype/Popup Gui/Mesh/Popup Backplate Mesh"));
    EXPECT_EQ(bar.barFrameFilter()->sharedMesh(), nullptr);
    // The fills do not depend on the frame's mesh, so the bar goes on working without it.
    bar.SetGlobalContribution(0.5f);
    bar.Update(0.0f);
    EXPECT_NEAR(Fills(bar).x, 0.5f, 1e-5f);
}

TEST_F(EventProgressBarTest, TheBarMovesByItsRootAndGoesWithIt) {
    // Outlives the bar on purpose: the reference does not keep the object alive and turns false
    // once the bar's end has destroyed its root.
    Ref<SceneObject> root;
    {
        EventProgressBar bar(mParent, Width, 100, {});
        bar.SetLocalPosition({0.1f, 0.2f, 0.3f});
        test::ExpectNear(bar.localPosition(), {0.1f, 0.2f, 0.3f});
        bar.SetPosition({0.0f, 0.5f, 0.0f});
        test::ExpectNear(bar.position(), {0.0f, 0.5f, 0.0f});
        root = bar.root();
    }
    EXPECT_FALSE(root);
}

}  // namespace
}  // namespace grim
