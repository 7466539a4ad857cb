// What the screenshot scenarios share: reading back a frame the game wrote, and the colour under a
// world point in it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/assets/Texture.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

// Null, with a failure naming the file and why, when it is no PNG picture.
inline std::shared_ptr<Texture> ReadPicture(const std::string& iPath) {
    const std::string bytes = ReadFile(iPath);
    std::string error;
    std::shared_ptr<Texture> picture = Texture::DecodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()), error);
    EXPECT_NE(picture, nullptr) << iPath << ": " << error;
    return picture;
}

// The colour under a world point of the camera in a captured frame.
inline Color PixelAt(const Texture& iFrame, const Camera& iCamera, const glm::vec3& iWorld) {
    const glm::vec3 screen = iCamera.WorldToScreenPoint(iWorld);
    return iFrame.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

}  // namespace grim::test
