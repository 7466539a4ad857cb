/*
 * Builds and drives the bar at the top of the run screen: coin, score and gem counters, the score
 * multiplier beside the score, a column of active boosts and the pause button. The constructor
 * only creates the pieces; UpdateGuiPositions places them from the camera's corners and has to run
 * again when the view changes. Update then pulls values from the session stats, the runner, the
 * pick-up manager and the profile, and passes them to setters that return early on an unchanged
 * value. Some setters also redo part of the layout, because a new text width or a boost switching
 * on or off moves its neighbours.
 */
#include "game/screens/run/StatsIndicator.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiScoreMultiplier.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"

namespace grim {

namespace {

// World z of everything placed here except the backplate, which keeps the z of the camera's corner
// point.
constexpr float Depth = -0.1f;
// Text scale of the multiplier at rest; SetMultiplierScale multiplies it by the current pop
// factor.
constexpr float MultiplierTextScale = 0.011f;
const Color MultiplierText = Color::FromBytes(172, 249, 21, 255);
const Color MultiplierBack = Color::FromBytes(80, 153, 34, 255);
const Color BoostedMultiplierText = Color::FromBytes(80, 150, 255, 255);
const Color BoostedMultiplierBack = Color::FromBytes(40, 100, 255, 255);
// The longest counter text: an int's ten digits with a sign or the multiplier's "x". The counters
// gain digits during a run, and lay them out in this room without allocating.
constexpr size_t CounterRoom = 12;

// Half the rendered size, or zero for a null object or one without a renderer, so the layout still
// runs and just leaves no room for it. Callers set the object's scale first, so that the extents
// reflect it.
glm::vec3 HalfSize(const Ref<SceneObject>& iObject) {
    const SceneObject* object = iObject.get();
    const Ref<MeshRenderer> renderer = object ? object->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? renderer->bounds().extents : glm::vec3(0.0f);
}

}  // namespace

// A null camera is accepted: the root and the multiplier then get an empty parent, and the layout
// methods that need the camera return early. The multiplier and the four boost displays are
// dereferenced unchecked elsewhere, so they must all exist once construction ends.
StatsIndicator::StatsIndicator(const Ref<Camera>& iGuiCamera, std::function<void()> iSwitchStateToPause)
    : SwitchStateToPause(std::move(iSwitchStateToPause)), mGuiCamera(iGuiCamera) {
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(mGuiCamera ? mGuiCamera->sceneObject().ref() : Ref<SceneObject>(),
                                                       "Gui Stats Indicator Root"));
    // Either of these may be null; Update tests each one and leaves its boosts as they are when it
    // is.
    mRunner = CommonObjects::runnerController();
    mPickUpManager = CommonObjects::pickupManager();

    CreatPauseButton();

    mBackplate = ResourceUtils::AssableObject(BackplateTextureLocation, BackplateMeshLocation, ResourceUtils::MaterialType::Gui,
                                              "Stats Indicator Backplate");
    mBackplate->SetLayer(Layer);
    mBackplate->transform().SetParent(&mRoot->transform(), false);
    mBackplateRenderer = mBackplate->GetComponent<MeshRenderer>();

    mPotionIcon = GuiBuilders::AssamblePlaneObject(mRoot.get(), 0.07f, PotionIconLocation, "Stats Indicator PotionIcon",
                                                   ResourceUtils::MaterialType::Gui);
    // The scale as built, kept because UpdateGuiPositions runs repeatedly: it multiplies this
    // value by mScale, where multiplying the current scale would compound on each pass.
    mPotionIconBaseScale = mPotionIcon->transform().localScale();
    mGemIcon = GuiBuilders::AssamblePlaneObject(mRoot.get(), 0.07f, GemIconLocation, "Stats Indicator GemIcon",
                                                ResourceUtils::MaterialType::Gui);
    mGemIconBaseScale = mGemIcon->transform().localScale();

    // The anchors decide where extra digits go: coins grow rightwards from the left group, gems
    // grow leftwards from the right group, and the score spreads evenly around the centre.
    mCointCounterTM = CreateCounter("Stats Indicator CoinCountTM", TextAnchor::LowerLeft);
    mGemsCounterTM = CreateCounter("Stats Indicator GemsCountTM", TextAnchor::LowerRight);
    mScoreCounterTM = CreateCounter("Stats Indicator ScoreCountTM", TextAnchor::LowerCenter);
    if (TextMesh* score = mScoreCounterTM.get()) {
        score->transform().SetLocalScale(glm::vec3(0.02f * mScale));
        score->SetText("0");
        // Kept to measure the score's width, which decides where the multiplier stands.
        mScoreCounterTMRenderer = score->GetComponent<MeshRenderer>();
    }

    mMultiplier = std::make_unique<GuiScoreMultiplier>(MultiplierFontLocation);
    mMultiplier->SetLayer(Layer);
    // Parented to the camera's object and not to mRoot, so it does not follow changes made to
    // mRoot.
    mMultiplier->SetParent(mGuiCamera ? mGuiCamera->sceneObject().ref() : Ref<SceneObject>());
    mMultiplier->SetLocalScale(glm::vec3(MultiplierTextScale));
    mMultiplier->SetBackTextOffset(mMultiplier->backTextOffset() * 0.7f);
    mMultiplier->SetColor(MultiplierText);
    mMultiplier->SetColorBack(MultiplierBack);
    mMultiplier->SetAnchor(TextAnchor::MiddleCenter);
    mMultiplier->SetAngle(15.0f);
    mMultiplier->ReserveCharacters(CounterRoom);
    SetMultiplierScale(1.0f);

    mShieldDisplay = std::make_unique<BoostDisplay>(mRoot.get(), BoostDisplay::Boost::Shield, true);
    mMagnetDisplay = std::make_unique<BoostDisplay>(mRoot.get(), BoostDisplay::Boost::Magnet, true);
    mEnchantDisplay = std::make_unique<BoostDisplay>(mRoot.get(), BoostDisplay::Boost::Enchanter, true);
    mMultiplierDisplay = std::make_unique<BoostDisplay>(mRoot.get(), BoostDisplay::Boost::Multiplier, true);

    UpdateScoreMultiplierPositions();
}

StatsIndicator::~StatsIndicator() = default;

// Without the main texture mPauseButton stays null, which is why its other uses check it first. A
// missing pressed texture does not stop the button from being built.
void StatsIndicator::CreatPauseButton() {
    std::shared_ptr<Texture> texture = AssetDatabase::Current().Load<Texture>(PauseTextureLocation);
    std::shared_ptr<Texture> pressed = AssetDatabase::Current().Load<Texture>(PausePressedTextureLocation);
    if (!texture) {
        Log::Error(std::string("Unable to intialize pause button: Unable to load texture at ") + PauseTextureLocation);
        return;
    }
    mPauseButton = std::make_unique<GuiButton>(mRoot.get());
    mPauseButton->SetLayer(Layer);
    mPauseButton->SetSize(mScale * 0.072f);
    mPauseButton->SetColliderSizeMuliplyer(2.0f);
    mPauseButton->SetTexture(std::move(texture));
    mPauseButton->SetTexturePressed(std::move(pressed));
    mPauseButton->ApplyTextureProportionalSize();
}

// Returns a null reference when the text mesh could not be made; the setters and the layout skip
// such a counter. Room is reserved before the first text is set, so later, longer numbers fit in
// it.
Ref<TextMesh> StatsIndicator::CreateCounter(const char* iName, TextAnchor iAnchor) {
    Ref<TextMesh> text = GuiBuilders::CreateTextMesh(mRoot.get(), 0.0155f * mScale, FontLocation);
    if (!text) return text;
    text->sceneObject().SetName(iName);
    text->SetAnchor(iAnchor);
    text->ReserveCharacters(CounterRoom);
    text->SetText("0");
    return text;
}

// The order matters: the backplate is sized first because the bar height measured from it places
// the rest, icons are placed before the texts that line up with them, and the score before the
// multiplier.
void StatsIndicator::UpdateGuiPositions() {
    if (!mGuiCamera) return;
    const glm::vec3 topLeft = mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const glm::vec3 topRight = mGuiCamera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    // On screens wider than high the corner groups stay within one unit (half the height) of the centre.
    const glm::vec3 left(Mathf::Clamp(topLeft.x, -1.0f, 0.0f), topLeft.y, topLeft.z);
    // With corners at x -1.78 and 1.78 the groups start from -1 and 1; with corners at -0.56 and
    // 0.56 they start from the screen edges. The pause button and the boost column use the
    // unclamped corners.
    const glm::vec3 right(Mathf::Clamp(topRight.x, 0.0f, 1.0f), topRight.y, topRight.z);

    Transform& backplate = mBackplate->transform();
    backplate.SetPosition(topLeft);
    // Undoes the stretch of the previous pass before measuring; otherwise the width read below
    // would already include it and the ratio would come out wrong.
    backplate.SetLocalScale(glm::vec3(mScale));
    const glm::vec3 backplateSize = mBackplateRenderer ? mBackplateRenderer->bounds().size() : glm::vec3(0.0f);
    const float barHeight = backplateSize.y;
    // Guards the division when there is no renderer or the mesh has no width.
    if (backplateSize.x > 0.0f) {
        glm::vec3 scale = backplate.localScale();
        // Stretches the bar to the view's width plus a tenth of its unstretched width. With mScale
        // 1, a view 2 units wide and a backplate 0.5 wide, the scale is 2 / 0.5 + 0.1 = 4.1, which
        // gives a width of 2.05.
        scale.x = (std::fabs(topLeft.x - topRight.x) / backplateSize.x + 0.1f) * mScale;
        backplate.SetLocalScale(scale);
    }

    mPotionIcon->transform().SetLocalScale(mPotionIconBaseScale * mScale);
    const glm::vec3 potion = HalfSize(mPotionIcon);
    mPotionIcon->transform().SetPosition({left.x + potion.x + 0.02f, left.y - 0.55f * barHeight, Depth});
    const glm::vec3 potionAt = mPotionIcon->transform().position();
    if (TextMesh* coins = mCointCounterTM.get()) {
        // Edge margin, full icon width, then a gap: with a half width of 0.035 the icon spans 0.02
        // to 0.09 from the left edge and the text starts at 0.105.
        coins->transform().SetPosition({left.x + potion.x * 2.0f + 0.02f + 0.015f, potionAt.y - potion.y - 0.004f, Depth});
    }

    mGemIcon->transform().SetLocalScale(mGemIconBaseScale * mScale);
    const glm::vec3 gem = HalfSize(mGemIcon);
    mGemIcon->transform().SetPosition({right.x - gem.x - 0.02f, right.y - 0.55f * barHeight, Depth});
    const glm::vec3 gemAt = mGemIcon->transform().position();
    if (TextMesh* gems = mGemsCounterTM.get()) {
        // Mirrors the coin side; the position is the text's right end.
        gems->transform().SetPosition({right.x - gem.x * 2.0f - 0.02f - 0.015f, gemAt.y - gem.y - 0.004f, Depth});
    }

    if (TextMesh* score = mScoreCounterTM.get()) {
        score->transform().SetPosition({0.0f, topLeft.y - 0.5f * barHeight - 0.042f * mScale, Depth});
    }

    if (mPauseButton) {
        const glm::vec3 size = mPauseButton->bounds().size();
        // A full button width plus 0.01 in from the real screen corner, and a full button height
        // below the bar.
        mPauseButton->SetPosition({topRight.x - size.x - 0.01f, topRight.y - barHeight - size.y, Depth});
    }

    // Must be set before UpdateStatusGuiPositions, which hangs the boost column from it.
    mMinYBound = topLeft.y - barHeight;
    UpdateStatusGuiPositions();
    UpdateScoreMultiplierPositions();
}

// Stacks the enabled boosts downwards without gaps, since a disabled one takes no slot: with only
// magnet and multiplier on, magnet gets the top place and multiplier the next. The whole column
// shares an x taken from the magnet display's half width, whether or not that one is shown.
void StatsIndicator::UpdateStatusGuiPositions() {
    if (!mGuiCamera) return;
    const glm::vec3 topLeft = mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const float x = topLeft.x + mMagnetDisplay->bounds().extents.x;
    float y = mMinYBound - BoostColumnTop;
    for (BoostDisplay* display : {mShieldDisplay.get(), mMagnetDisplay.get(), mEnchantDisplay.get(), mMultiplierDisplay.get()}) {
        if (!display->enable()) continue;
        display->SetPosition({x, y, Depth});
        y -= BoostColumnStep;
    }
}

// Puts the multiplier's right edge against the score's left edge. The score is centred on x 0, so
// half widths of 0.1 and 0.03 give a centre at -0.13. Run it after the score moves or either text
// changes width.
void StatsIndicator::UpdateScoreMultiplierPositions() {
    const float scoreHalfWidth = mScoreCounterTMRenderer ? mScoreCounterTMRenderer->bounds().extents.x : 0.0f;
    const float scoreY = mScoreCounterTM ? mScoreCounterTM->transform().position().y : 0.0f;
    mMultiplier->SetPosition({-scoreHalfWidth - mMultiplier->bounds().extents.x, scoreY + 0.05f, Depth});
}

// Null stats skip the whole update, including the multiplier's shrinking. The boosts are refreshed
// before the multiplier is read, so the doubling below matches the boost state of the same call.
void StatsIndicator::Update(const SessionStats* iSessionStats, float iDeltaTime) {
    if (!iSessionStats) return;
    if (mRunner) SetBoostDisplayShield(mRunner->shieldBoostProgression());
    if (mPickUpManager) {
        SetBoostDisplayEnchant(mPickUpManager->coinEnchanterProgression());
        SetBoostDisplayMagnet(mPickUpManager->magnetBoostProgression());
        SetBoostDisplayMultiplier(mPickUpManager->scoreBoostProgression());
    }
    SetCoinDisplay(iSessionStats->coins);
    SetScoreDisplay(iSessionStats->totalScore());
    if (const PlayerProfile* profile = ProfileManager::profile()) SetGemDisplay(profile->gems);
    // Only the displayed number is doubled while the multiplier boost is shown: 7 appears as x14,
    // and the stats stay untouched.
    const int multiplier = iSessionStats->scoreMultilayer;
    // Doubling saturates, so a huge multiplier never wraps negative.
    const int shown = !displayMultiplierEnabled() ? multiplier
                      : multiplier > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max()
                                                                          : multiplier * 2;
    SetMultiplierDisplay(shown);
    // MoveTowards stops exactly at 1, which ends the shrinking after a pop.
    if (mMultiplierScale > 1.0f) SetMultiplierScale(Mathf::MoveTowards(mMultiplierScale, 1.0f, MultiplierShrinkSpeed * iDeltaTime));
}

// Does nothing while the button is missing or disabled, and an empty callback is tolerated.
void StatsIndicator::ProcessInput(const Ray& iRay) {
    if (!mPauseButton || !mPauseButton->enabled()) return;
    if (mPauseButton->Raycast(iRay) && SwitchStateToPause) SwitchStateToPause();
}

bool StatsIndicator::pauseButtonEnabled() const { return mPauseButton && mPauseButton->enabled(); }

void StatsIndicator::SetPauseButtonEnabled(bool iEnabled) {
    if (mPauseButton) mPauseButton->SetEnabled(iEnabled);
}

void StatsIndicator::SetCoinDisplay(int iValue) {
    if (mLastDisplayedCoins == iValue) return;
    mLastDisplayedCoins = iValue;
    if (TextMesh* text = mCointCounterTM.get()) text->SetText(std::to_string(iValue));
}

// Also moves the multiplier, since a wider number pushes the score's left edge outwards.
void StatsIndicator::SetScoreDisplay(int iValue) {
    if (mLastDisplayedScore == iValue) return;
    mLastDisplayedScore = iValue;
    if (TextMesh* text = mScoreCounterTM.get()) text->SetText(std::to_string(iValue));
    UpdateScoreMultiplierPositions();
}

void StatsIndicator::SetGemDisplay(int iValue) {
    if (mLastDisplayedGem == iValue) return;
    mLastDisplayedGem = iValue;
    if (TextMesh* text = mGemsCounterTM.get()) text->SetText(std::to_string(iValue));
}

void StatsIndicator::SetMultiplierDisplay(int iValue) {
    if (mLastDisplayedMultiplier == iValue) return;
    mLastDisplayedMultiplier = iValue;
    std::string text("x");
    text.append(std::to_string(iValue));
    mMultiplier->SetText(text);
    UpdateScoreMultiplierPositions();
}

// Shared path of the four boosts. A progression of 0.01 or less counts as ended: going from 0.5 to
// 0.005 hides the display, though the mask still receives 0.005. iEnable is a member pointer so
// that the multiplier boost can add its own effects to the switch.
void StatsIndicator::SetBoostProgression(float& ioStored, float iValue, BoostDisplay& ioDisplay, void (StatsIndicator::*iEnable)(bool)) {
    if (ioStored == iValue) return;
    ioStored = iValue;
    (this->*iEnable)(iValue > 0.01f);
    ioDisplay.SetMask(iValue);
}

void StatsIndicator::SetBoostDisplayShield(float iValue) {
    SetBoostProgression(mBoostDisplayShield, iValue, *mShieldDisplay, &StatsIndicator::SetDisplayShieldEnabled);
}

void StatsIndicator::SetBoostDisplayMagnet(float iValue) {
    SetBoostProgression(mBoostDisplayMagnet, iValue, *mMagnetDisplay, &StatsIndicator::SetDisplayMagnetEnabled);
}

void StatsIndicator::SetBoostDisplayEnchant(float iValue) {
    SetBoostProgression(mBoostDisplayEnchant, iValue, *mEnchantDisplay, &StatsIndicator::SetDisplayEnchantEnabled);
}

void StatsIndicator::SetBoostDisplayMultiplier(float iValue) {
    SetBoostProgression(mBoostDisplayMultiplier, iValue, *mMultiplierDisplay, &StatsIndicator::SetDisplayMultiplierEnabled);
}

// Returns true only when the state really changed, and then restacks the column so that the
// remaining boosts close up or make room.
bool StatsIndicator::SetDisplayEnabled(BoostDisplay& ioDisplay, bool iEnabled) {
    if (ioDisplay.enable() == iEnabled) return false;
    ioDisplay.SetEnable(iEnabled);
    UpdateStatusGuiPositions();
    return true;
}

void StatsIndicator::SetDisplayShieldEnabled(bool iEnabled) { SetDisplayEnabled(*mShieldDisplay, iEnabled); }

void StatsIndicator::SetDisplayMagnetEnabled(bool iEnabled) { SetDisplayEnabled(*mMagnetDisplay, iEnabled); }

void StatsIndicator::SetDisplayEnchantEnabled(bool iEnabled) { SetDisplayEnabled(*mEnchantDisplay, iEnabled); }

// The pop plays both when the boost starts and when it ends, and Update shrinks it back. The early
// return matters because this is called on each change of progression; without it the text would
// be held at the pop scale.
void StatsIndicator::SetDisplayMultiplierEnabled(bool iEnabled) {
    if (!SetDisplayEnabled(*mMultiplierDisplay, iEnabled)) return;
    SetMultiplierScale(MultiplierPopScale);
    mMultiplier->SetColor(iEnabled ? BoostedMultiplierText : MultiplierText);
    mMultiplier->SetColorBack(iEnabled ? BoostedMultiplierBack : MultiplierBack);
}

void StatsIndicator::SetMultiplierScale(float iValue) {
    if (mMultiplierScale == iValue) return;
    mMultiplierScale = iValue;
    mMultiplier->SetLocalScale(glm::vec3(MultiplierTextScale * iValue));
}

// The icon is returned inactive, so the caller has to activate it to show it.
Ref<SceneObject> StatsIndicator::CreateStatusIcon(const Ref<SceneObject>& iRoot, StatusIcon iTypeIcon) const {
    const char* location = nullptr;
    const char* name = nullptr;
    switch (iTypeIcon) {
        case StatusIcon::Enchant: location = "Gui/Prorotype/Run Gui/StatusIcon_Enchanted", name = "Status Icon Enchant"; break;
        case StatusIcon::Shield: location = "Gui/Prorotype/Run Gui/StatusIcon_Shield", name = "Status Icon Shield"; break;
        case StatusIcon::Magnet: location = "Gui/Prorotype/Run Gui/StatusIcon_Magnet", name = "Status Icon Magnet"; break;
    }
    // Reached with a null location only when the value matches none of the cases, such as an
    // integer cast to the enum.
    if (!location) throw ArgumentOutOfRangeError("iTypeIcon", std::to_string(static_cast<int>(iTypeIcon)));
    Ref<SceneObject> icon = GuiBuilders::AssamblePlaneObject(iRoot, 0.075f * mScale, location, name, ResourceUtils::MaterialType::Gui);
    icon->SetLayer(Layer);
    icon->SetActive(false);
    return icon;
}

}  // namespace grim
