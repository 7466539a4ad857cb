// The set-up the resource tests share: an engine with its systems and the game's asset types as the
// app installs them, a fresh game context, and the asset database over a temporary root that the
// tests fill with small files (a plane mesh template, a GUI material, pictures, a font).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class ResourceFixture : public testing::Test {
protected:
    ResourceFixture() : mRoot(MakeTempFolder("resources")), mSystems(mEngine, mRoot), mDatabase(mSystems.assets()) {
        GameAssetTypes::Register(mEngine.components(), mDatabase);
    }

    void WriteBytes(const std::string& iFile, const std::vector<uint8_t>& iBytes) {
        const std::filesystem::path file = mRoot / iFile;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(iBytes.data()),
                                                    static_cast<std::streamsize>(iBytes.size()));
    }
    void WriteText(const std::string& iFile, const std::string& iText) {
        WriteBytes(iFile, std::vector<uint8_t>(iText.begin(), iText.end()));
    }
    void WriteTexture(const std::string& iPath, int iWidth, int iHeight) {
        WriteBytes(iPath + ".png", Texture(iWidth, iHeight).EncodePng());
    }
    // A unit quad in the x-z plane under a template at iPath, as the pack's plane mesh is.
    void WriteMeshTemplate(const std::string& iPath) {
        Mesh mesh;
        mesh.SetVertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}});
        mesh.SetTriangles({0, 2, 1, 0, 3, 2});
        WriteBytes(iPath + " Mesh.mesh", MeshFile::Write(mesh));
        WriteText(iPath + ".json", R"({"kind": "Template", "root": {"components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": ")" + iPath + R"( Mesh"}}]}})");
    }
    // A GUI material whose own main texture is white, so a test can tell it was replaced.
    void WriteMaterial(const std::string& iPath) {
        WriteTexture("Fixture/White", 2, 2);
        WriteText(iPath + ".json", R"({"kind": "Material", "shader": "Gui/Plane", "textures": {"_MainTex": "Fixture/White"}})");
    }
    void WriteFont(const std::string& iPath) {
        std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", std::ios::binary);
        WriteBytes(iPath + ".ttf", std::vector<uint8_t>(std::istreambuf_iterator<char>(font), {}));
    }

    Engine mEngine;
    GameContext mContext;
    std::filesystem::path mRoot;
    EngineSystems mSystems;
    AssetDatabase& mDatabase;
};

}  // namespace grim::test
