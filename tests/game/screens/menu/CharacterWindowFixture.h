// What the tests of the character and monster windows' widgets share: the built content pack with
// the game's asset types, a fresh game context with a new profile saved into a folder of the test's
// own, the character catalogue and the localized texts, and the windows' GUI camera at the origin.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/Engine.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/GameContext.h"
#include "game/framework/TextManager.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/player/CharacterProgression.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/world/Database.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

inline void ExpectVec(const glm::vec3& iActual, const glm::vec3& iExpected, float iTolerance = 1e-4f) {
    EXPECT_NEAR(iActual.x, iExpected.x, iTolerance);
    EXPECT_NEAR(iActual.y, iExpected.y, iTolerance);
    EXPECT_NEAR(iActual.z, iExpected.z, iTolerance);
}

class CharacterWindowFixture : public testing::Test {
protected:
    CharacterWindowFixture() : mSystems(mEngine, AssetsRoot()) {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        Screen::SetSize(540, 960);
        Random::Shared().Seed(1234);
        DataFolder::SetRoot(MakeTempFolder("data"));
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
        Database::Characters().Initialize(false);
        TextManager::SetSystemLanguage("English");
        TextManager::Initialize();
        ShopManager::Initialize();
        Ref<SceneObject> object = mEngine.scene().CreateObject("Character Window Camera");
        object->SetLayer(GuiSpace::Layer);
        mCamera = object->AddComponent<Camera>();
        mCamera->orthographic = true;
        mCamera->orthographicSize = 1.0f;
        mCamera->nearClipPlane = -1.0f;
        mCamera->farClipPlane = 1.0f;
        mCamera->cullingMask = 1 << GuiSpace::Layer;
        mRoot = object;
    }

    PlayerProfile& Profile() { return *ProfileManager::profile(); }
    CharacterData& Data(const std::string& iName) { return *Database::Characters().GetCharacterData(iName); }
    // Owns the character and gives back its progression, to set levels on.
    CharacterProgression& Own(const std::string& iName) {
        if (!ProfileManager::GetCharacterPurchased(iName)) ProfileManager::AddPurchasedCharacter(Data(iName));
        for (const auto& progression : *Profile().characterProgressions) {
            if (progression->AvatarName() == iName) return *progression;
        }
        ADD_FAILURE() << iName << " has no progression";
        return *Profile().characterProgressions->front();
    }
    static float Alpha(const Ref<SceneObject>& iObject) {
        return iObject->GetComponent<MeshRenderer>()->material()->GetFloat("_Alpha");
    }
    static std::shared_ptr<Texture> MainTexture(const Ref<SceneObject>& iObject) {
        return iObject->GetComponent<MeshRenderer>()->material()->GetTexture("_MainTex");
    }
    // The texts under an object in hierarchy order, their black shadow copies left out.
    static std::vector<Ref<TextMesh>> Texts(const Ref<SceneObject>& iRoot) {
        std::vector<Ref<TextMesh>> texts;
        for (const Ref<TextMesh>& text : iRoot->GetComponentsInChildren<TextMesh>(true)) {
            const Color color = text->color();
            if (color.r != 0.0f || color.g != 0.0f || color.b != 0.0f) texts.push_back(text);
        }
        return texts;
    }
    static std::vector<std::string> TextsOf(const Ref<SceneObject>& iRoot) {
        std::vector<std::string> strings;
        for (const Ref<TextMesh>& text : Texts(iRoot)) strings.push_back(text->text());
        return strings;
    }
    // The ray a tap at a world point gives through the camera.
    Ray TapAt(const glm::vec3& iWorld) const { return mCamera->ScreenPointToRay(mCamera->WorldToScreenPoint(iWorld)); }

    Engine mEngine;
    EngineSystems mSystems;
    GameContext mContext;
    Ref<Camera> mCamera;
    Ref<SceneObject> mRoot;
};

}  // namespace grim::test
