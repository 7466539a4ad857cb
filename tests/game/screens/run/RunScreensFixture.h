// The world objects of the pack with a run's statistics, as the pick-up tests build them, plus the
// HUD's GUI camera on an upright phone screen: the run screens' widgets are built under it and
// stepped by hand. Rays come from viewport points of that camera.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>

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
    // A copy of the pack without the files named, as a database that stands in for the pack while it lives.
    std::unique_ptr<AssetDatabase> PackWithout(std::initializer_list<const char*> iFiles) {
        const std::filesystem::path root = MakeTempFolder("pack");
        std::filesystem::copy(AssetsRoot(), root, std::filesystem::copy_options::recursive);
        for (const char* file : iFiles) std::filesystem::remove(root / file);
        auto database = std::make_unique<AssetDatabase>(root, &mEngine.components());
        GameAssetTypes::RegisterDataKinds(*database);
        return database;
    }

    Ref<Camera> mCamera;
};

}  // namespace grim::test
