/*
 * Lays a row of tiles out across a given width, scrolls it by touch and marks the selected one.
 * LoadAvatars creates the tiles, and UpdateSliderWidth must follow it, since that is where tile
 * size, scroll range, touch area and arrow places are worked out. Drags, the glide after a release
 * and focusing on a selection change one shared shift through SetSliderShift, and
 * UpdateIconPositions then turns it into tile positions and arrow fades. The row owns its tiles,
 * and the selection is a bare pointer to one of them.
 */
#include "game/screens/menu/AvatarsWindowAvatarSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/player/CharacterManagementFacade.h"

namespace grim {

namespace {

Ref<SceneObject> CameraRootOf(const Ref<Camera>& iCamera) { return iCamera ? iCamera->sceneObject().ref() : Ref<SceneObject>(); }

}  // namespace

AvatarsWindow::AvatarSlider::AvatarSlider(const Ref<Camera>& iGuiCamera, float iScale) : mScale(iScale) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(CameraRootOf(iGuiCamera), "Slider Root");
    mRoot = OwnedSceneObject(root);
    mCollider = root->AddComponent<BoxCollider>();
    const float arrowSize = ArrowSizeProportion * iScale;
    mArrowRight = GuiBuilders::AssamblePlaneObject(root, arrowSize, ArrowTextureLocation, "Arrow", ResourceUtils::MaterialType::GuiAlpha);
    mArrowLeft = GuiBuilders::AssamblePlaneObject(root, arrowSize, ArrowTextureLocation, "Arrow", ResourceUtils::MaterialType::GuiAlpha);
    // Turned half round in the screen's plane, so the same picture points left.
    mArrowLeft->transform().SetEulerAngles({270.0f, 0.0f, 0.0f});
    mArrowRightRenderer = mArrowRight->GetComponent<MeshRenderer>();
    mArrowLeftRenderer = mArrowLeft->GetComponent<MeshRenderer>();
}

AvatarsWindow::AvatarSlider::~AvatarSlider() = default;

void AvatarsWindow::AvatarSlider::ClearIcons() {
    for (const std::unique_ptr<AvatarIcon>& icon : mIcons) icon->Destroy();
    mIcons.clear();
    // Pointed into the list just cleared, so it must not survive it.
    mSelected = nullptr;
}

void AvatarsWindow::AvatarSlider::LoadAvatars(CharacterData::CharacterType iType) {
    ClearIcons();
    // The roster of the character windows lists exactly what a row shows, in its order.
    const CharacterManagementFacade roster;
    const bool monsters = iType == CharacterData::CharacterType::Mutant;
    // Types other than Mutant and Player leave the row empty.
    if (monsters || iType == CharacterData::CharacterType::Player) {
        for (const CharacterData* data : monsters ? roster.monstersData() : roster.charactersData()) {
            // The tile keeps the record's address after the roster is gone, so the records must
            // outlive this call.
            mIcons.push_back(std::make_unique<AvatarIcon>(mRoot.get(), mScale * IconMaxSize, *data));
        }
    }
    // New tiles start at their construction size, where their default width is measured. They are
    // set to the row's size here because SetIconSize does nothing when the size is unchanged.
    for (const std::unique_ptr<AvatarIcon>& icon : mIcons) icon->SetSize(mIconSize);
    UpdateIconPositions();
}

void AvatarsWindow::AvatarSlider::UpdateSliderWidth(float iYBound, float iWidth, float& outRowHeight, bool iOffsetUp) {
    outRowHeight = 0.0f;
    if (mIcons.empty()) return;
    AvatarIcon& first = *mIcons.front();
    // Measured unselected and unswollen.
    const bool wasSelected = first.selected();
    first.SetSelected(false);
    // A step this long snaps the swell to 1, so the bounds read below are those of a plain tile.
    first.UpdateSize(100.0f);
    first.UpdateAvatarStatus();

    mWidth = iWidth;
    const float fitting = std::floor(iWidth / (first.defaultIconWidth() + SpaceBetweenIcons));
    // n icons with n + 1 gaps fill the width; a width too narrow for one icon keeps one.
    const float n = std::max(fitting, 1.0f);
    // With a width of 2.0, a default tile width of 0.28 and a gap of 0.02, n is 6 and the size
    // 0.31: six tiles and seven gaps make 1.86 + 0.14 = 2.0. Ten tiles would then scroll by up to
    // 0.33 x 4 = 1.32.
    SetIconSize(iWidth / n - SpaceBetweenIcons - SpaceBetweenIcons / n);
    const float count = static_cast<float>(mIcons.size());
    // Never negative: a row with room to spare does not scroll (and the clamp keeps its order).
    mMaxSliderShift = std::max((mIconSize + SpaceBetweenIcons) * (count - n), 0.0f);

    // Read after the resize, since height, positions and touch area all derive from it.
    const Bounds firstBounds = first.bounds();
    outRowHeight = firstBounds.size().y;
    if (!iOffsetUp) iYBound += outRowHeight;
    mYPosition = iYBound;

    const float total = (mIconSize + SpaceBetweenIcons) * count;
    mSliderShiftDisabled = iWidth > std::fabs(total);
    // Centres a short row. Three tiles of 0.31 with gaps of 0.02 in a width of 2.0 get an offset
    // of 0.505.
    mDisabledSliderOffset = mSliderShiftDisabled ? (iWidth - total) / 2.0f : 0.0f;
    // A narrower row may have less to scroll.
    SetSliderShift(mSliderShift);

    mIconHeight = firstBounds.size().y;
    mIconWidth = firstBounds.size().x;
    mCollider->SetCenter({0.0f, mYPosition - mIconHeight / 2.0f, 0.0f});
    mCollider->SetSize({iWidth, mIconHeight, 0.0f});

    float halfArrow = 0.0f;
    if (mArrowRightRenderer) halfArrow = mArrowRightRenderer->bounds().extents.x;
    const float arrowY = mYPosition - mIconHeight / 2.0f;
    // Each arrow's outer edge is flush with its end of the row.
    mArrowRight->transform().SetLocalPosition({iWidth / 2.0f - halfArrow, arrowY, -0.5f});
    mArrowLeft->transform().SetLocalPosition({halfArrow - iWidth / 2.0f, arrowY, -0.5f});

    UpdateIconPositions();
    // Gives the first tile its frame and full swell back at once, so a new layout shows no
    // animation.
    first.SetSelected(wasSelected);
    first.UpdateSize(100.0f);
    first.UpdateAvatarStatus();
}

void AvatarsWindow::AvatarSlider::UpdateIconPositions() {
    const float shift = mSliderShiftDisabled ? mDisabledSliderOffset : mSliderShift;
    for (size_t i = 0; i < mIcons.size(); ++i) {
        // The first tile starts one gap in from the row's left end. With a width of 2.0, tiles of
        // 0.31, gaps of 0.02 and no shift, the centres are -0.825, -0.495 and so on.
        const float x = shift + mIconWidth / 2.0f + SpaceBetweenIcons - mWidth / 2.0f + (mIconWidth + SpaceBetweenIcons) * static_cast<float>(i);
        mIcons[i]->SetPosition({x, mYPosition - mIconHeight / 2.0f, -0.2f});
    }
    UpdateArrowIndicators();
}

void AvatarsWindow::AvatarSlider::UpdateArrowIndicators() {
    // Maps the distance left to scroll on a side to an alpha, fading over the last 0.1. At a shift
    // of -0.05 out of 1.32 the left arrow is at 0.5 and the right one at 1; a row that can't
    // scroll shows neither.
    const auto fade = [](float iDistance) {
        if (iDistance >= 0.1f) return 1.0f;
        if (iDistance == 0.0f) return 0.0f;
        return iDistance / 0.1f;
    };
    SetLeftArrowAlpha(fade(-mSliderShift));
    SetRightArrowAlpha(fade(mMaxSliderShift + mSliderShift));
}

// Zero shows the row's start and -mMaxSliderShift its end. Callers follow with
// UpdateIconPositions, as this moves no tile.
void AvatarsWindow::AvatarSlider::SetSliderShift(float iShift) { mSliderShift = std::clamp(iShift, -mMaxSliderShift, 0.0f); }

void AvatarsWindow::AvatarSlider::SetIconSize(float iSize) {
    if (iSize == mIconSize) return;
    mIconSize = iSize;
    for (const std::unique_ptr<AvatarIcon>& icon : mIcons) icon->SetSize(iSize);
}

void AvatarsWindow::AvatarSlider::ApplyArrowAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha) {
    if (!iRenderer) return;
    // An arrow too faint to see isn't drawn at all.
    iRenderer->SetEnabled(iAlpha >= 0.01f);
    iRenderer->material()->SetFloat(ShaderProperty::Alpha(), std::clamp(iAlpha, 0.0f, 1.0f));
}

void AvatarsWindow::AvatarSlider::SetLeftArrowAlpha(float iAlpha) {
    if (iAlpha == mLeftArrowAlpha) return;
    mLeftArrowAlpha = iAlpha;
    ApplyArrowAlpha(mArrowLeftRenderer, iAlpha);
}

void AvatarsWindow::AvatarSlider::SetRightArrowAlpha(float iAlpha) {
    if (iAlpha == mRightArrowAlpha) return;
    mRightArrowAlpha = iAlpha;
    ApplyArrowAlpha(mArrowRightRenderer, iAlpha);
}

void AvatarsWindow::AvatarSlider::Select(const CharacterData* iCharacterData) {
    mSelected = nullptr;
    for (const std::unique_ptr<AvatarIcon>& icon : mIcons) {
        // Matched by address, so an equal copy of the record doesn't count. Null or a character of
        // another row leaves nothing selected and the scroll as it is.
        const bool match = &icon->characterData() == iCharacterData;
        icon->SetSelected(match);
        if (match) mSelected = icon.get();
    }
    if (mSelected) FocusSliderView(*mSelected);
}

void AvatarsWindow::AvatarSlider::FocusSliderView(const AvatarIcon& iIcon) {
    const float x = iIcon.position().x;
    // A tile whose centre is within the row is left alone, even if its edge is cut off.
    if (std::fabs(x) <= mWidth / 2.0f) return;
    // Brings the tile fully in, one gap from the end. With a half width of 1, tiles of 0.31 and
    // gaps of 0.02, a tile at 1.155 gives d = 0.33 and moves to 0.825.
    const float d = std::fabs(mWidth / 2.0f - (std::fabs(x) + (mIconWidth + 2.0f * SpaceBetweenIcons) / 2.0f));
    SetSliderShift(x > 0.0f ? mSliderShift - d : mSliderShift + d);
    UpdateIconPositions();
}

const CharacterData* AvatarsWindow::AvatarSlider::GetNeighborSelection(SelectionShift iShift) const {
    const auto found = std::find_if(mIcons.begin(), mIcons.end(), [this](const std::unique_ptr<AvatarIcon>& iIcon) { return iIcon.get() == mSelected; });
    if (!mSelected || found == mIcons.end()) return nullptr;
    const auto index = static_cast<std::ptrdiff_t>(found - mIcons.begin()) + (iShift == SelectionShift::Right ? 1 : -1);
    // The ends don't wrap round. The index is signed so that -1 is caught here before the cast.
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(mIcons.size())) return nullptr;
    return &mIcons[static_cast<size_t>(index)]->characterData();
}

bool AvatarsWindow::AvatarSlider::GetHasIconForCharacter(const CharacterData& iCharacterData) const {
    return std::any_of(mIcons.begin(), mIcons.end(),
                       [&iCharacterData](const std::unique_ptr<AvatarIcon>& iIcon) { return &iIcon->characterData() == &iCharacterData; });
}

bool AvatarsWindow::AvatarSlider::HitRow(const Ray& iRay, glm::vec3& outPoint) const {
    RaycastHit hit;
    if (!mCollider || !mCollider->Raycast(iRay, hit, RaycastDistance)) return false;
    outPoint = hit.point;
    return true;
}

const CharacterData* AvatarsWindow::AvatarSlider::OnInputClick(const Ray& iRay) const {
    glm::vec3 point;
    // The row's own box is tested first, so tiles scrolled past its ends can't be picked.
    if (!HitRow(iRay, point)) return nullptr;
    for (const std::unique_ptr<AvatarIcon>& icon : mIcons) {
        if (icon->Raycast(iRay)) return &icon->characterData();
    }
    return nullptr;
}

void AvatarsWindow::AvatarSlider::OnInputBegan(const Ray& iRay) {
    glm::vec3 point;
    mSliderDrag = HitRow(iRay, point);
    if (!mSliderDrag) return;
    // Touching the row stops a glide; a touch elsewhere lets it run on.
    mSliderDragInertia = 0.0f;
    mLastDragPosition = point;
}

void AvatarsWindow::AvatarSlider::OnInputDrag(const Ray& iRay) {
    glm::vec3 point;
    if (HitRow(iRay, point)) {
        mSliderDrag = true;
        SetSliderShift(mSliderShift + (point.x - mLastDragPosition.x));
        mLastDragPosition = iRay.origin;
        UpdateIconPositions();
    } else if (mSliderDrag) {
        mSliderDrag = false;
        // Leaving the row ends the drag and turns the last movement into a glide.
        mSliderDragInertia = iRay.origin.x - mLastDragPosition.x;
    }
}

void AvatarsWindow::AvatarSlider::OnInputEnded(const Ray& iRay) {
    glm::vec3 point;
    // A drag that has already left the row keeps the glide it was given there.
    if (!mSliderDrag || !HitRow(iRay, point)) return;
    mSliderDrag = false;
    // Only movement since the last drag step counts, so a finger held still before release starts
    // no glide.
    mSliderDragInertia = point.x - mLastDragPosition.x;
}

void AvatarsWindow::AvatarSlider::Update(float iDeltaTime) {
    if (std::fabs(mSliderDragInertia) > 0.01f) {
        // The inertia is a distance per update and shrinks with time: at 0.1 and a step of 0.05
        // the row moves 0.1, then 0.07 next time, until 0.01 or less is left.
        SetSliderShift(mSliderShift + mSliderDragInertia);
        UpdateIconPositions();
        mSliderDragInertia -= mSliderDragInertia * std::clamp(6.0f * iDeltaTime, 0.0f, 1.0f);
    }
    for (const std::unique_ptr<AvatarIcon>& icon : mIcons) {
        icon->UpdateSize(iDeltaTime);
        icon->UpdateAvatarStatus();
    }
}

}  // namespace grim
