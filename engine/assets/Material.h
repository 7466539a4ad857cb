// How a renderer draws: a shader by name and named properties (floats, colours, vectors, textures)
// keyed by interned ids. Loaded from JSON ("kind": "Material"); copyable, so a renderer's `material`
// is its own copy while its `sharedMaterial` is shared. The shader can be swapped by name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/ShaderCatalogue.h"
#include "engine/assets/ShaderKind.h"
#include "engine/assets/Texture.h"
#include "engine/core/Asset.h"
#include "engine/core/Color.h"

namespace grim {

class DataNode;

class Material : public Asset {
public:
    // A material with the shader; an unknown name is logged as an error and kept (drawn with the
    // backend's fallback).
    explicit Material(const std::string& iShader = ShaderCatalogue::Gui);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& shader() const { return mShader; }
    // None when the name is not in the shader catalogue.
    std::optional<ShaderKind> shaderKind() const { return mShaderKind; }
    void SetShader(const std::string& iShader);

    bool HasProperty(int iId) const;
    bool HasProperty(const std::string& iName) const;

    // Unset properties read as 0, clear, zero or null (the colour() shortcut as white).
    float GetFloat(int iId) const;
    float GetFloat(const std::string& iName) const;
    void SetFloat(int iId, float iValue);
    void SetFloat(const std::string& iName, float iValue);
    Color GetColor(int iId) const;
    Color GetColor(const std::string& iName) const;
    void SetColor(int iId, const Color& iValue);
    void SetColor(const std::string& iName, const Color& iValue);
    glm::vec4 GetVector(int iId) const;
    glm::vec4 GetVector(const std::string& iName) const;
    void SetVector(int iId, const glm::vec4& iValue);
    void SetVector(const std::string& iName, const glm::vec4& iValue);
    std::shared_ptr<Texture> GetTexture(int iId) const;
    std::shared_ptr<Texture> GetTexture(const std::string& iName) const;
    void SetTexture(int iId, std::shared_ptr<Texture> iValue);
    void SetTexture(const std::string& iName, std::shared_ptr<Texture> iValue);

    // "_MainTex" and "_Color".
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> iTexture);
    Color color() const;
    void SetColor(const Color& iColor);

    // The property lists for backends and debug panels, in the order first set.
    const std::vector<std::pair<int, float>>& floats() const { return mFloats; }
    const std::vector<std::pair<int, Color>>& colors() const { return mColors; }
    const std::vector<std::pair<int, glm::vec4>>& vectors() const { return mVectors; }
    const std::vector<std::pair<int, std::shared_ptr<Texture>>>& textures() const { return mTextures; }

    // {"shader", "floats": {name: number}, "colors": {name: colour}, "vectors": {name: [4 numbers]},
    // "textures": {name: texture path or null}}; a shader outside the catalogue fails the read.
    static std::shared_ptr<Material> FromData(const DataNode& iNode);

    // Grows with every change (shader or property).
    uint64_t revision() const { return mRevision; }

private:
    std::string mShader;
    std::optional<ShaderKind> mShaderKind;
    std::vector<std::pair<int, float>> mFloats;
    std::vector<std::pair<int, Color>> mColors;
    std::vector<std::pair<int, glm::vec4>> mVectors;
    std::vector<std::pair<int, std::shared_ptr<Texture>>> mTextures;
    uint64_t mRevision = 1;
};

}  // namespace grim
