/*
 * Exercises a scrolling list through a small subclass that fills it with rows of chosen heights.
 * Touches are given as rays, and the finger's height turns into a scroll shift that moves the
 * list's root up from the rectangle's top edge. Release leaves an inertia that Update adds to the
 * shift and then reduces. The shift is held between zero and the amount by which the content
 * exceeds the rectangle, so the tests choose heights and rectangles that make this limit easy to
 * work out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/framework/gui/Slider.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

// A row of a given height that records its re-sizes and answers taps when told to.
class Row : public SliderItem {
public:
    Row(const Ref<SceneObject>& iRoot, float iHeight) : SliderItem(iRoot), mHeight(iHeight) {}
    float height() const override { return mHeight; }
    void ResetSize(float iWidth) override { widths.push_back(iWidth); }
    // Ignores the ray, so tap tests depend only on the flags and on the order in which the list
    // asks its rows.
    SliderItem* RaycastButton(const Ray&) override { return answers ? this : nullptr; }
    void Update(float) override { ++updates; }

    std::vector<float> widths;
    bool answers = false;
    int updates = 0;

private:
    float mHeight;
};

// The list a window would derive: it fills its rows and stacks them.
class TestList : public Slider {
public:
    TestList(const Ref<SceneObject>& iRoot, const std::vector<float>& iHeights) : Slider(iRoot) {
        for (float height : iHeights) {
            auto row = SliderItem::Create<Row>(mRoot.get(), height);
            // The plain pointer is taken before the move hands the row to mItems; tests use it to
            // inspect the row while the list still holds it.
            rows.push_back(row.get());
            mItems.push_back(std::move(row));
        }
        UpdateItemsPosition();
    }
    std::vector<Row*> rows;
};

class SliderTest : public test::PopupFixture {
protected:
    float RootY(const Slider& iList) const { return iList.root()->transform().position().y; }
    // Leaves the finger down: without OnInputEnded the press goes on, and a test can keep dragging
    // or release by itself.
    void Drag(Slider& ioList, float iFrom, float iTo) {
        ioList.OnInputBegan(RayAt(iFrom));
        ioList.OnInputDrag(RayAt(iTo));
    }
    // Starts in front of the z = 0 plane and points straight at it, so it meets that plane at
    // height iY.
    static Ray RayAt(float iY) { return Ray{{0.0f, iY, -1.0f}, {0.0f, 0.0f, 1.0f}}; }

    Ref<SceneObject> mWindow = mEngine.scene().CreateObject("Window");
};

TEST_F(SliderTest, RowsStackDownwardFromTheTopEdgeAndTheContentScrollsByWhatOverflows) {
    TestList list(mWindow, {0.1f, 0.4f, 0.4f});
    list.SetRect({0.0f, 0.5f, 1.0f, 0.6f});
    EXPECT_EQ(list.root()->name(), "Shop Slider");
    // Rows start at the left edge, x = -1.0 / 2, and each begins where the one above ends: 0, then
    // -0.1, then -0.1 - 0.4 = -0.5.
    ExpectNear(list.rows[0]->root()->transform().localPosition(), {-0.5f, 0.0f, 0.2f});
    ExpectNear(list.rows[1]->root()->transform().localPosition(), {-0.5f, -0.1f, 0.2f});
    ExpectNear(list.rows[2]->root()->transform().localPosition(), {-0.5f, -0.5f, 0.2f});
    // The limit is negative: rectangle height less content height, 0.6 - 0.9 = -0.3. The shift
    // itself is positive and is cut to 0..0.3.
    EXPECT_NEAR(list.maxSliderShift(), -0.3f, 1e-6f);
    list.SetSliderShift(5.0f);
    EXPECT_NEAR(list.sliderShift(), 0.3f, 1e-6f);
    list.SetSliderShift(-1.0f);
    EXPECT_EQ(list.sliderShift(), 0.0f);
}

TEST_F(SliderTest, ContentShorterThanTheRectangleCannotScroll) {
    TestList list(mWindow, {0.1f, 0.2f});
    list.SetRect({0.0f, 0.5f, 1.0f, 0.6f});
    // The rows total 0.3 against a rectangle of 0.6, so both a direct shift and a drag are held at
    // zero.
    list.SetSliderShift(0.2f);
    EXPECT_EQ(list.sliderShift(), 0.0f);
    Drag(list, 0.0f, 0.25f);
    EXPECT_EQ(list.sliderShift(), 0.0f);
    EXPECT_NEAR(RootY(list), 0.5f, 1e-6f);
}

TEST_F(SliderTest, TheContentFollowsTheFingerAndCoastsAfterReleaseDecayingEachFrame) {
    TestList list(mWindow, {0.4f, 0.4f, 0.4f, 0.4f, 0.4f});
    list.SetRect({0.0f, 0.5f, 1.0f, 0.6f});
    const float dt = 1.0f / 60.0f;
    Drag(list, 0.0f, 0.2f);
    EXPECT_NEAR(list.sliderShift(), 0.2f, 1e-6f);
    EXPECT_NEAR(RootY(list), 0.7f, 1e-6f);
    // The finger's last frame before release moved 0.05 up.
    list.OnInputDrag(RayAt(0.25f));
    // The release is 0.05 past the last drag at 0.25. That difference becomes the inertia, while
    // the shift stays at 0.25 until the next Update.
    list.OnInputEnded(RayAt(0.30f));
    EXPECT_NEAR(list.sliderDragInertia(), 0.05f, 1e-6f);
    list.Update(dt);
    EXPECT_NEAR(list.sliderShift(), 0.25f + 0.05f, 1e-5f);
    // Inertia is applied before it decays. At 60 steps a second the factor is 1 - 4/60, about
    // 0.933, so 0.05 becomes about 0.0467 and the second step takes the shift from 0.30 to about
    // 0.347.
    EXPECT_NEAR(list.sliderDragInertia(), 0.05f * (1.0f - 4.0f * dt), 1e-6f);
    list.Update(dt);
    EXPECT_NEAR(list.sliderShift(), 0.30f + 0.05f * (1.0f - 4.0f * dt), 1e-5f);
    EXPECT_NEAR(RootY(list), 0.5f + list.sliderShift(), 1e-5f);
    EXPECT_EQ(list.rows[0]->updates, 2);
}

TEST_F(SliderTest, CoastingStopsAtTheEndWhileTheInertiaDecaysAndThenStops) {
    TestList list(mWindow, {0.4f, 0.4f, 0.4f});
    list.SetRect({0.0f, 0.5f, 1.0f, 0.6f});
    const float dt = 1.0f / 60.0f;
    list.OnInputBegan(RayAt(0.0f));
    list.OnInputDrag(RayAt(0.5f));
    list.OnInputEnded(RayAt(0.6f));
    // The content is 1.2 high, so the shift limit is 0.6. The first step goes from 0.5 straight to
    // that limit, and later ones must hold it there while the inertia keeps shrinking.
    float inertia = 0.1f;
    for (int frame = 0; frame < 5; ++frame) {
        list.Update(dt);
        inertia *= 1.0f - 4.0f * dt;
        EXPECT_NEAR(list.sliderShift(), 0.6f, 1e-5f);
        EXPECT_NEAR(list.sliderDragInertia(), inertia, 1e-5f);
    }
    // Below 0.01 a frame leaves it be.
    for (int frame = 0; frame < 200; ++frame) list.Update(dt);
    const float resting = list.sliderDragInertia();
    EXPECT_LE(std::abs(resting), 0.01f);
    EXPECT_GT(std::abs(resting), 0.0f);
    list.Update(dt);
    EXPECT_EQ(list.sliderDragInertia(), resting);
}

TEST_F(SliderTest, APressStopsCoastingAndDragsOnlyCountWhilePressed) {
    TestList list(mWindow, {0.4f, 0.4f, 0.4f});
    list.SetRect({0.0f, 0.5f, 1.0f, 0.6f});
    // There has been no OnInputBegan yet, so neither the drag nor the release may change anything.
    list.OnInputDrag(RayAt(0.3f));
    EXPECT_EQ(list.sliderShift(), 0.0f);
    list.OnInputEnded(RayAt(0.3f));
    EXPECT_EQ(list.sliderDragInertia(), 0.0f);
    Drag(list, 0.0f, 0.1f);
    list.OnInputEnded(RayAt(0.15f));
    list.OnInputBegan(RayAt(0.15f));
    EXPECT_EQ(list.sliderDragInertia(), 0.0f);
}

TEST_F(SliderTest, ATapGoesToTheFirstAnsweringRowOrToNone) {
    TestList list(mWindow, {0.1f, 0.4f, 0.4f});
    EXPECT_EQ(list.OnInputClick(RayAt(0.0f)), nullptr);
    list.rows[1]->answers = true;
    list.rows[2]->answers = true;
    EXPECT_EQ(list.OnInputClick(RayAt(0.0f)), list.rows[1]);
}

TEST_F(SliderTest, TheSameRectangleDoesNothingAndANewOneResizesAndRestacks) {
    TestList list(mWindow, {0.1f, 0.4f});
    list.SetRect({0.0f, 0.5f, 1.0f, 0.6f});
    // One entry only: stacking the rows in the constructor does not resize them, the first SetRect
    // does.
    EXPECT_EQ(list.rows[0]->widths, std::vector<float>{1.0f});
    list.SetRect({0.0f, 0.5f, 1.0f, 0.6f});
    EXPECT_EQ(list.rows[0]->widths, std::vector<float>{1.0f});
    list.SetRect({0.2f, 0.4f, 0.8f, 0.3f});
    EXPECT_EQ(list.rows[1]->widths, (std::vector<float>{1.0f, 0.8f}));
    // The new half width gives x = -0.4. The content of 0.5 now exceeds the 0.3 rectangle by 0.2.
    ExpectNear(list.rows[1]->root()->transform().localPosition(), {-0.4f, -0.1f, 0.2f});
    ExpectNear(list.root()->transform().position(), {0.2f, 0.4f, 0.0f});
    EXPECT_NEAR(list.maxSliderShift(), -0.2f, 1e-6f);
}

TEST_F(SliderTest, ClearDestroysEveryRow) {
    TestList list(mWindow, {0.1f, 0.4f});
    // Taken before Clear, as a Ref tests false once its object has been destroyed.
    const Ref<SceneObject> first = list.rows[0]->root();
    list.Clear();
    EXPECT_FALSE(first);
    EXPECT_EQ(list.OnInputClick(RayAt(0.0f)), nullptr);
    // Clearing an empty list must be harmless.
    list.Clear();
}

}  // namespace
}  // namespace grim
