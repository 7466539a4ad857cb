// What the popup, price and list tests share on top of the widget fixture: the popup frame's
// template (a 0.16 square panel with 0.04 corners, its left column marked red and its bottom row
// green), the plane template of the list's items, and the popup, button and icon pictures at
// known sizes (the framed gem icon is wider than the plain one).
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/assets/MeshFile.h"
#include "tests/game/framework/gui/WidgetFixture.h"

namespace grim::test {

class PopupFixture : public WidgetFixture {
protected:
    static constexpr float FrameSize = 0.16f;
    static constexpr float FrameBorder = 0.04f;

    PopupFixture() {
        WriteFrameTemplate("Gui/Prorotype/Popup Gui/Mesh/Popup Backplate Mesh");
        WriteUnitPlaneTemplate("Gui/Prorotype/Popup Gui/Mesh/Popup Backplate Plane Mesh");
        WriteTexture("Gui/Prorotype/Popup Gui/Popup Backpate", 64, 64);
        WriteTexture("Gui/Prorotype/Menu Gui/AvatarSelectionTransparentBackground", 8, 8);
        WriteTexture("Gui/Prorotype/Buttons/Button_Close_Inactive", 64, 64);
        // A green button twice as wide as high, as the pack's is.
        WriteTexture("Gui/Prorotype/Buttons/Button_New_Green", 128, 64);
        WriteTexture("Gui/Prorotype/Buttons/Time_Frame", 128, 64);
        WriteTexture("Gui/Prorotype/Shop Gui/GroupHeaderBackplate", 256, 32);
        WriteTexture("Gui/Prorotype/Icons/Icon_Gem", 64, 64);
        WriteTexture("Gui/Prorotype/Icons/Icon_Gem_Whiteframe", 80, 64);
        WriteTexture("Gui/Prorotype/Icons/Resources/QV2-resource-eye-t", 64, 64);
    }

    // A 4 x 4 grid of vertices in the x-y plane, centred; the two left columns red, the two bottom
    // rows green (yellow where both).
    void WriteFrameTemplate(const std::string& iPath) {
        const float stops[4] = {-FrameSize / 2, -FrameSize / 2 + FrameBorder, FrameSize / 2 - FrameBorder, FrameSize / 2};
        std::vector<glm::vec3> vertices;
        std::vector<Color> colors;
        std::vector<glm::vec2> uv;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                vertices.emplace_back(stops[column], stops[row], 0.0f);
                colors.emplace_back(column < 2 ? 1.0f : 0.0f, row < 2 ? 1.0f : 0.0f, 0.0f, 1.0f);
                uv.emplace_back(column / 3.0f, row / 3.0f);
            }
        }
        std::vector<int> triangles;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const int at = row * 4 + column;
                triangles.insert(triangles.end(), {at, at + 4, at + 5, at, at + 5, at + 1});
            }
        }
        Mesh mesh;
        mesh.SetVertices(std::move(vertices));
        mesh.SetColors(std::move(colors));
        mesh.SetUv(0, std::move(uv));
        mesh.SetTriangles(std::move(triangles));
        WriteMesh(iPath, mesh);
    }

    // A unit quad spanning x 0..1 and y -1..0, hanging from its top-left corner.
    void WriteUnitPlaneTemplate(const std::string& iPath) {
        Mesh mesh;
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}});
        mesh.SetUv(0, {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
        mesh.SetTriangles({0, 1, 2, 0, 2, 3});
        WriteMesh(iPath, mesh);
    }

    void WriteMesh(const std::string& iPath, const Mesh& iMesh) {
        WriteBytes(iPath + " Data.mesh", MeshFile::Write(iMesh));
        WriteText(iPath + ".json", R"({"kind": "Template", "root": {"components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": ")" + iPath + R"( Data"}}]}})");
    }
};

}  // namespace grim::test
