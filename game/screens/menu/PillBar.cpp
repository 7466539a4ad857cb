/*
 * Fits a fixed number of planes into a given width by measuring their drawn bounds, then shows the
 * level by swapping textures and the lock by changing alpha. The constructor creates the pills,
 * records their scale and lays them out from it. Objects and renderers sit in two parallel lists,
 * where one index means the same pill. Value and lock are written only on a change, starting from
 * the look the pills are built with: empty and unlocked.
 */
#include "game/screens/menu/PillBar.h"

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim::CharacterWindowUI {

namespace {

void SetPillFloat(const Ref<MeshRenderer>& iRenderer, int iProperty, float iValue) {
    if (MeshRenderer* renderer = iRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(iProperty, iValue);
    }
}

}  // namespace

PillBar::PillBar(const Ref<SceneObject>& iRoot, int iCount, float iWidth) : mWidth(iWidth) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Pill Bar");
    if (iRoot) root->SetLayer(iRoot->layer());
    mRoot = OwnedSceneObject(root);
    mFullTexture = ResourceUtils::LoadTexture(TextureFull);
    mEmptyTexture = ResourceUtils::LoadTexture(TextureEmpty);
    mPillsGO = CreatePills(root, iCount, mEmptyTexture, mPillsRenderers);
    // The pills share one texture, so the first one's scale stands for them all.
    if (!mPillsGO.empty()) mOriginalPillScale = mPillsGO.front()->transform().localScale();
    UpdateGuiPositions();
}

std::vector<Ref<SceneObject>> PillBar::CreatePills(const Ref<SceneObject>& iRoot, int iCount, const std::shared_ptr<Texture>& iTexture,
                                                   std::vector<Ref<MeshRenderer>>& outRenderers) {
    std::vector<Ref<SceneObject>> pills;
    outRenderers.clear();
    for (int i = 0; i < iCount; ++i) {
        Ref<SceneObject> pill = ResourceUtils::AssemblePlaneGOFromTexture(iTexture, ResourceUtils::MaterialType::GuiAlpha, "Pill");
        if (iRoot) {
            pill->transform().SetParent(&iRoot->transform(), false);
            pill->SetLayer(iRoot->layer());
        }
        Ref<MeshRenderer> renderer = pill->GetComponent<MeshRenderer>();
        SetPillFloat(renderer, ShaderProperty::Alpha(), 1.0f);
        pills.push_back(pill);
        // Pushed even when empty, to keep both lists in step.
        outRenderers.push_back(renderer);
    }
    return pills;
}

void PillBar::UpdateGuiPositions() {
    float sum = 0.0f;
    // Back to the recorded scale before measuring; otherwise each layout would multiply the
    // previous factor.
    for (const Ref<SceneObject>& pill : mPillsGO) {
        pill->transform().SetLocalScale(mOriginalPillScale);
    }
    for (const Ref<MeshRenderer>& renderer : mPillsRenderers) {
        if (renderer) sum += renderer->bounds().size().x;
    }
    const size_t count = mPillsGO.size();
    if (count == 0 || sum <= 0.0f) return;
    // Gaps keep their size and only the pills scale. Five pills of 0.1 in a width of 0.25 leave
    // 0.25 - 0.012 = 0.238, a factor of 0.476; the first is then centred at -0.1012 and the last
    // at 0.1012.
    const float factor = (mWidth - static_cast<float>(count - 1) * SpaceBetweenPills) / sum;
    for (const Ref<SceneObject>& pill : mPillsGO) pill->transform().SetLocalScale(mOriginalPillScale * factor);
    float x = -mWidth / 2.0f;
    for (size_t i = 0; i < count; ++i) {
        const float width = mPillsRenderers[i] ? mPillsRenderers[i]->bounds().size().x : 0.0f;
        mPillsGO[i]->transform().SetLocalPosition({x + width / 2.0f, 0.0f, -0.01f});
        x += width + SpaceBetweenPills;
    }
}

void PillBar::SetDisplayedValue(int iValue) {
    if (iValue == mDisplayedValue) return;
    mDisplayedValue = iValue;
    for (size_t i = 0; i < mPillsRenderers.size(); ++i) {
        MeshRenderer* renderer = mPillsRenderers[i].get();
        if (!renderer || !renderer->material()) continue;
        // A value of 3 fills indices 0 to 2. The cast keeps the comparison signed, so a negative
        // value shows all pills empty.
        renderer->material()->SetTexture(ShaderProperty::MainTex(), static_cast<int>(i) < iValue ? mFullTexture : mEmptyTexture);
    }
}

void PillBar::SetUnLocked(bool iUnLocked) {
    if (iUnLocked == mUnLocked) return;
    mUnLocked = iUnLocked;
    for (const Ref<MeshRenderer>& renderer : mPillsRenderers) SetPillFloat(renderer, ShaderProperty::Alpha(), iUnLocked ? 1.0f : 0.5f);
}

Bounds PillBar::bounds() const {
    Bounds total;
    bool first = true;
    for (const Ref<MeshRenderer>& renderer : mPillsRenderers) {
        if (!renderer) continue;
        const Bounds pill = renderer->bounds();
        // Starting from the first pill keeps the default box out of the union; without renderers
        // that default is returned.
        if (first) {
            total = pill;
            first = false;
        } else {
            total.Encapsulate(pill);
        }
    }
    return total;
}

glm::vec3 PillBar::localPosition() const { return mRoot ? mRoot->transform().localPosition() : glm::vec3(0.0f); }

void PillBar::SetLocalPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetLocalPosition(iPosition);
}

}  // namespace grim::CharacterWindowUI
