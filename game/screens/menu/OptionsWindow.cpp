/*
 * Shows the settings by polling them: a tap changes only the profile or the game service, and the
 * row's next Update reads the new value and swaps its text, colours, angle or picture. Each row
 * remembers the state it last drew, so polling rewrites nothing until that state differs. Opening
 * the window builds the rows and then registers their buttons by name; closing it undoes both in
 * reverse. Rows take their width from the slider's rect at the moment they are loaded.
 */
#include "game/screens/menu/OptionsWindow.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/AudioOptions.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/PlatformGameService.h"

namespace grim {

namespace {
constexpr float ButtonSize = 0.2f;
constexpr float ButtonDepth = -0.05f;
constexpr float TextDepth = -0.1f;
constexpr float TextLeft = 0.07f;
constexpr float LineSpacing = 0.85f;
constexpr Color FullWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color DimmedWhite{0.6f, 0.6f, 0.6f, 0.6f};
// The controls switch points at the chosen line.
constexpr glm::vec3 SwipeSwitchAngles{0.0f, 90.0f, 90.0f};
constexpr glm::vec3 TiltSwitchAngles{0.0f, 270.0f, 270.0f};

// Null when there is no active profile or it holds no audio options, so callers check. The profile
// keeps ownership; the pointer is fetched anew for each read instead of being stored.
AudioOptions* ActiveAudioOptions() {
    PlayerProfile* profile = ProfileManager::profile();
    return profile ? profile->audioOptions.get() : nullptr;
}

// An empty reference is skipped here and in Place, so a row whose label could not be created still
// builds and updates.
void SetText(const Ref<TextMesh>& iText, const std::string& iValue) {
    if (TextMesh* text = iText.get()) text->SetText(iValue);
}

void Place(const Ref<TextMesh>& iText, const glm::vec3& iPosition) {
    if (TextMesh* text = iText.get()) text->transform().SetLocalPosition(iPosition);
}
}  // namespace

// The rows.

SliderItem* OptionsWindow::OptionItem::RaycastButton(const Ray& iRay) { return mButton && mButton->Raycast(iRay) ? this : nullptr; }

void OptionsWindow::OptionItem::CreateButton(const std::string& iButtonTextureLocation) {
    mButton = GuiBuilders::LoadButton(mRoot.get(), 0.14f, iButtonTextureLocation, "OptionsWindow");
    mButton->SetSoundClipOnRaycast(SwitchSound);
    mButton->SetSize(ButtonSize);
}

// The anchor decides what the y given in ResetSize means: with UpperLeft it is the top of the
// text, with MiddleLeft the middle of its height.
Ref<TextMesh> OptionsWindow::OptionItem::CreateRowText(float iScale, TextAnchor iAnchor) {
    Ref<TextMesh> text = CreateTextMesh();
    if (TextMesh* row = text.get()) {
        row->transform().SetLocalScale(glm::vec3(iScale));
        row->SetAlignment(TextAlignment::Left);
        row->SetLineSpacing(LineSpacing);
        row->SetAnchor(iAnchor);
    }
    return text;
}

void OptionsWindow::OptionItem::PlaceButton(float iY) {
    if (mButton) mButton->SetLocalPosition({mWidth - 0.175f, iY, ButtonDepth});
}

void OptionsWindow::GameServiceOption::Build() {
    OptionItem::Build();
    mUpperText = CreateRowText(0.018f, TextAnchor::UpperLeft);
    mLowerText = CreateRowText(0.016f, TextAnchor::UpperLeft);
    if (TextMesh* lower = mLowerText.get()) lower->SetColor(Color(0.8f, 0.8f, 0.8f, 0.8f));
    CreateButton(GameServiceTextureLocation);
    // Comes last because it positions the texts and the button; called earlier, it would find them
    // missing and skip them.
    ResetSize(mWidth);
}

void OptionsWindow::GameServiceOption::ResetSize(float iWidth) {
    OptionItem::ResetSize(iWidth);
    mWidth = iWidth;
    Place(mUpperText, {TextLeft, -0.07f, TextDepth});
    Place(mLowerText, {TextLeft, -0.16f, TextDepth});
    PlaceButton(-0.15f);
}

void OptionsWindow::GameServiceOption::Update(float iDeltaTime) {
    OptionItem::Update(iDeltaTime);
    SetState(PlatformGameService::isPlayerConnected() ? State::ServiceConnected : State::ServiceDisconnected);
}

// mState starts as None, which Update never passes, so the first Update after Build always differs
// and fills the two texts that Build creates without wording.
void OptionsWindow::GameServiceOption::SetState(State iState) {
    if (iState == mState) return;
    mState = iState;
    switch (iState) {
        // The texts name what a tap will do, not the present state: a connected player sees the
        // disconnect pair.
        case State::ServiceConnected:
            SetText(mUpperText, TextManager::GetText("Options_GameService_DisconnectHeader"));
            SetText(mLowerText, TextManager::GetText("Options_GameService_DisconnectSub"));
            return;
        case State::ServiceDisconnected:
            SetText(mUpperText, TextManager::GetText("Options_GameService_ConnectHeader"));
            SetText(mLowerText, TextManager::GetText("Options_GameService_ConnectSub"));
            return;
        case State::None: return;
    }
}

void OptionsWindow::ControlsOption::Build() {
    OptionItem::Build();
    mHeaderText = CreateRowText(0.026f, TextAnchor::MiddleLeft);
    SetText(mHeaderText, TextManager::GetText("Options_ControlsHeader"));
    mAccelerometerText = CreateRowText(0.018f, TextAnchor::MiddleLeft);
    SetText(mAccelerometerText, TextManager::GetText("Options_ControlsAccelerometer"));
    mSwipeText = CreateRowText(0.018f, TextAnchor::MiddleLeft);
    SetText(mSwipeText, TextManager::GetText("Options_ControlsSwipe"));
    CreateButton(SwitchOnTextureLocation);
    // The tilt look is written by hand because mStateSwitch already starts false, and
    // SetStateSwitch(false) would return without touching anything.
    mButton->SetLocalEulerAngles(TiltSwitchAngles);
    if (TextMesh* accelerometer = mAccelerometerText.get()) accelerometer->SetColor(FullWhite);
    if (TextMesh* swipe = mSwipeText.get()) swipe->SetColor(DimmedWhite);
    ResetSize(mWidth);
    // Reads the profile at once, so a player on swipes gets the turned switch and swapped colours
    // without waiting for the next frame's Update. With no profile the tilt look stays.
    Update(0.0f);
}

void OptionsWindow::ControlsOption::ResetSize(float iWidth) {
    OptionItem::ResetSize(iWidth);
    mWidth = iWidth;
    Place(mHeaderText, {TextLeft, -0.1f, TextDepth});
    Place(mAccelerometerText, {TextLeft, -0.22f, TextDepth});
    Place(mSwipeText, {TextLeft, -0.32f, TextDepth});
    PlaceButton(-0.27f);
}

void OptionsWindow::ControlsOption::Update(float iDeltaTime) {
    OptionItem::Update(iDeltaTime);
    if (const PlayerProfile* profile = ProfileManager::profile()) SetStateSwitch(profile->controlOption);
}

void OptionsWindow::ControlsOption::SetStateSwitch(bool iSwipe) {
    if (iSwipe == mStateSwitch) return;
    mStateSwitch = iSwipe;
    if (mButton) mButton->SetLocalEulerAngles(iSwipe ? SwipeSwitchAngles : TiltSwitchAngles);
    if (TextMesh* accelerometer = mAccelerometerText.get()) accelerometer->SetColor(iSwipe ? DimmedWhite : FullWhite);
    if (TextMesh* swipe = mSwipeText.get()) swipe->SetColor(iSwipe ? FullWhite : DimmedWhite);
}

void OptionsWindow::SwitchOption::Build() {
    OptionItem::Build();
    mText = CreateRowText(0.02f, TextAnchor::MiddleLeft);
    // textKey is pure virtual, so Build needs a fully constructed music or sound row; it cannot be
    // called from a constructor of this class.
    SetText(mText, TextManager::GetText(textKey()));
    // The off picture matches mStateSwitch starting false; a setting that is on differs at the
    // first Update and swaps the picture then.
    CreateButton(SwitchOffTextureLocation);
    ResetSize(mWidth);
}

void OptionsWindow::SwitchOption::ResetSize(float iWidth) {
    OptionItem::ResetSize(iWidth);
    mWidth = iWidth;
    Place(mText, {TextLeft, -0.095f, TextDepth});
    PlaceButton(-0.1f);
}

void OptionsWindow::SwitchOption::Update(float iDeltaTime) {
    OptionItem::Update(iDeltaTime);
    SetStateSwitch(flag());
}

void OptionsWindow::SwitchOption::SetStateSwitch(bool iOn) {
    if (iOn == mStateSwitch) return;
    mStateSwitch = iOn;
    if (mButton) mButton->SetTexture(ResourceUtils::LoadTexture(iOn ? SwitchOnTextureLocation : SwitchOffTextureLocation));
}

// With no profile or no audio options the row reads as off, and a tap on it changes nothing.
bool OptionsWindow::MusicOption::flag() const {
    const AudioOptions* options = ActiveAudioOptions();
    return options && options->musicEnabled();
}

bool OptionsWindow::SFXOption::flag() const {
    const AudioOptions* options = ActiveAudioOptions();
    return options && options->sfxEnabled();
}

// The list.

void OptionsWindow::OptionsSlider::LoadItems() {
    Clear();
    const Ref<SceneObject>& root = mRoot.get();
    const float width = rect().width;
    mItems.push_back(SliderItem::Create<GroupHeader>(root, width, TextManager::GetText("Options_SettingsHeader")));
    mItems.push_back(SliderItem::Create<GameServiceOption>(root, width));
    mItems.push_back(SliderItem::Create<ControlsOption>(root, width));
    mItems.push_back(SliderItem::Create<MusicOption>(root, width));
    mItems.push_back(SliderItem::Create<SFXOption>(root, width));
    UpdateItemsPosition();
}

// The window.

OptionsWindow::OptionsWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : ResourceBarWindow(iRoot, "Options Window", std::move(iStateSwitch), iMainMenuGui), mRoot(iRoot.ref()) {
    mUpperMenuBackplate = AssamblePlaneObject(guiCamera(), mScale, BackgroundTextureLocation, "Upper Menu Backplate", ResourceUtils::MaterialType::Gui);
    mMiddleMenuBackplate = AssamblePlaneObject(guiCamera(), mScale, BackgroundTextureLocation, "Middle Menu Backplate", ResourceUtils::MaterialType::Gui);
    mOptionsSlider = std::make_unique<OptionsSlider>(mRoot);
}

OptionsWindow::~OptionsWindow() = default;

void OptionsWindow::UpdateGuiPositions() {
    ResourceBarWindow::UpdateGuiPositions();
    const Rect list = LayoutBelowBar(mUpperMenuBackplate, mMiddleMenuBackplate, BackgroundZDepth, SliderMaxWidth);
    mOptionsSlider->SetRect(list);
    // The list's y doubles as the border for taps: OnInputClick passes on only those below it.
    mResourceIndicatorHeight = list.y;
}

void OptionsWindow::Update(float iDeltaTime) {
    // The close button never slides in this window; the counters still step.
    ResourceBarWindow::Update(0.0f);
    mOptionsSlider->Update(iDeltaTime);
}

void OptionsWindow::OnInputClick(const Ray& iRay) {
    // The bar gets every click, wherever it lands. The height test then stops a row scrolled up
    // behind the bar from being toggled through it; a click exactly on the border counts as the
    // bar's.
    mResourceBar->OnInputRelease(iRay);
    if (iRay.origin.y >= mResourceIndicatorHeight) return;
    if (SliderItem* option = mOptionsSlider->OnInputClick(iRay)) ProcessOptionClick(option);
}

void OptionsWindow::OnInputBegan(const Ray& iRay) { mOptionsSlider->OnInputBegan(iRay); }

void OptionsWindow::OnInputDrag(const Ray& iRay) { mOptionsSlider->OnInputDrag(iRay); }

void OptionsWindow::ProcessOptionClick(SliderItem* iOption) {
    // Handled before the profile is fetched, so signing in and out works without one; nothing is
    // saved, since no profile field changes here.
    if (dynamic_cast<GameServiceOption*>(iOption)) {
        if (PlatformGameService::isPlayerConnected())
            PlatformGameService::Disconnect();
        else
            PlatformGameService::Connect();
        return;
    }
    PlayerProfile* profile = ProfileManager::profile();
    if (!profile) return;
    AudioOptions* options = profile->audioOptions.get();
    if (dynamic_cast<SFXOption*>(iOption)) {
        if (!options) return;
        options->SetSfxEnabled(!options->sfxEnabled());
    } else if (dynamic_cast<MusicOption*>(iOption)) {
        if (!options) return;
        options->SetMusicEnabled(!options->musicEnabled());
    } else if (dynamic_cast<ControlsOption*>(iOption)) {
        profile->controlOption = !profile->controlOption;
    } else {
        // A group header or a null pointer matches none of the casts and ends here, so it triggers
        // no save.
        return;
    }
    // A choice the player made survives the program's end.
    ProfileManager::SaveActiveProfile();
}

void OptionsWindow::OnEnable() {
    mEnabled = true;
    ResourceBarWindow::OnEnable();
    // Rows first, names second: RegisterRowButtons looks the rows up in the list and would add
    // nothing to an empty one.
    mOptionsSlider->LoadItems();
    RegisterRowButtons();
}

void OptionsWindow::OnDisable() {
    mEnabled = false;
    ResourceBarWindow::OnDisable();
    // The rows hang under the menu root: hiding the camera would leave them drawn.
    RemoveRowButtons();
    mOptionsSlider->Clear();
}

// The report's names of the rows' buttons; the taps themselves go through OnInputClick.
void OptionsWindow::RegisterRowButtons() {
    auto add = [this](const char* iName, const OptionItem* iRow) {
        if (iRow && iRow->button()) buttons().Add(iName, *iRow->button(), [] {});
    };
    add("gameService", mOptionsSlider->FindItem<GameServiceOption>());
    add("controls", mOptionsSlider->FindItem<ControlsOption>());
    add("music", mOptionsSlider->FindItem<MusicOption>());
    add("sound", mOptionsSlider->FindItem<SFXOption>());
}

// These names must match the ones RegisterRowButtons adds, or an entry outlives its row. OnDisable
// calls this before clearing the list, while the buttons still exist.
void OptionsWindow::RemoveRowButtons() {
    for (const char* name : {"gameService", "controls", "music", "sound"}) buttons().Remove(name);
}

}  // namespace grim
