// The world objects of the pack with a run's statistics, as the pick-up tests build them, plus the
// HUD's GUI camera on an upright phone screen: the run screens' widgets are built under it and
// stepped by hand. Rays come from viewport points of that camera.
#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/gameplay/MonsterComponent.h"
#include "tests/game/gameplay/PickUpFixture.h"

namespace grim::test {

class RunScreensFixture : public PickUpFixture {
protected:
    RunScreensFixture() : mCamera(MakeCamera()) {}

    static Ref<Camera> MakeCamera() {
        Screen::SetSize(540, 960);
        return InitializationSuperState::CreateCamera("Run Gui");
    }
    // The ray through the world point, as the HUD casts it for a touch there.
    Ray RayAt(const glm::vec3& iWorld) const { return mCamera->ScreenPointToRay(mCamera->WorldToScreenPoint(iWorld)); }
    static std::shared_ptr<Texture> TextureAt(const std::string& iPath) { return AssetDatabase::Current().Load<Texture>(iPath); }
    static float FloatOf(const std::shared_ptr<Material>& iMaterial, const char* iName) {
        return iMaterial->GetFloat(ShaderProperty::ToId(iName));
    }
    MonsterComponent& Monster() { return Runner().monsterComponent(); }

    Ref<Camera> mCamera;
};

}  // namespace grim::test
