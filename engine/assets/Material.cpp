/*
 * Stores a material's properties in four lists, one per value type, each searched by id, and
 * counts changes in a revision number. The overloads taking a name turn it into an id and call the
 * id versions, so every property write passes through StoreValue and raises the revision. FromData
 * checks the shader and the member names first, then fills a new material through the same setters
 * and hands it out only if nothing failed.
 */
#include "engine/assets/Material.h"

#include <algorithm>

#include "engine/assets/DataNode.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Log.h"

namespace grim {

namespace {
// Linear search. The pointer leads into the list itself, so it is valid only until the list next
// grows or is replaced.
template <typename T>
const T* FindValue(const std::vector<std::pair<int, T>>& iList, int iId) {
    for (const auto& [id, value] : iList) {
        if (id == iId) return &value;
    }
    return nullptr;
}

// Overwrites in place or appends, so an id occurs once per list and keeps its first position when
// set again.
template <typename T>
void StoreValue(std::vector<std::pair<int, T>>& ioList, int iId, T iValue) {
    for (auto& [id, value] : ioList) {
        if (id == iId) {
            value = std::move(iValue);
            return;
        }
    }
    ioList.emplace_back(iId, std::move(iValue));
}
}  // namespace

// Going through SetShader raises the revision from its initial 1 to 2.
Material::Material(const std::string& iShader) { SetShader(iShader); }

// Properties are left as they are, so values set under the old shader carry over to the new one.
// An unknown name leaves the kind empty and still counts as a change.
void Material::SetShader(const std::string& iShader) {
    mShader = iShader;
    mShaderKind = ShaderCatalogue::Find(iShader);
    if (!mShaderKind) Log::Error("Material: unknown shader \"" + iShader + "\"");
    ++mRevision;
}

// Tests for an entry, not its value: a texture set to null still counts as present. The lists are
// independent, so one id may hold both a float and a colour.
bool Material::HasProperty(int iId) const {
    return FindValue(mFloats, iId) || FindValue(mColors, iId) || FindValue(mVectors, iId) || FindValue(mTextures, iId);
}

bool Material::HasProperty(const std::string& iName) const { return HasProperty(ShaderProperty::ToId(iName)); }

float Material::GetFloat(int iId) const {
    const float* value = FindValue(mFloats, iId);
    return value ? *value : 0.0f;
}

float Material::GetFloat(const std::string& iName) const { return GetFloat(ShaderProperty::ToId(iName)); }

// The revision rises even when the value equals the stored one, as in the other setters.
void Material::SetFloat(int iId, float iValue) {
    StoreValue(mFloats, iId, iValue);
    ++mRevision;
}

void Material::SetFloat(const std::string& iName, float iValue) { SetFloat(ShaderProperty::ToId(iName), iValue); }

Color Material::GetColor(int iId) const {
    const Color* value = FindValue(mColors, iId);
    return value ? *value : Color::Clear;
}

Color Material::GetColor(const std::string& iName) const { return GetColor(ShaderProperty::ToId(iName)); }

void Material::SetColor(int iId, const Color& iValue) {
    StoreValue(mColors, iId, iValue);
    ++mRevision;
}

void Material::SetColor(const std::string& iName, const Color& iValue) { SetColor(ShaderProperty::ToId(iName), iValue); }

glm::vec4 Material::GetVector(int iId) const {
    const glm::vec4* value = FindValue(mVectors, iId);
    return value ? *value : glm::vec4(0.0f);
}

glm::vec4 Material::GetVector(const std::string& iName) const { return GetVector(ShaderProperty::ToId(iName)); }

void Material::SetVector(int iId, const glm::vec4& iValue) {
    StoreValue(mVectors, iId, iValue);
    ++mRevision;
}

void Material::SetVector(const std::string& iName, const glm::vec4& iValue) {
    SetVector(ShaderProperty::ToId(iName), iValue);
}

std::shared_ptr<Texture> Material::GetTexture(int iId) const {
    const std::shared_ptr<Texture>* value = FindValue(mTextures, iId);
    return value ? *value : nullptr;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& iName) const {
    return GetTexture(ShaderProperty::ToId(iName));
}

void Material::SetTexture(int iId, std::shared_ptr<Texture> iValue) {
    StoreValue(mTextures, iId, std::move(iValue));
    ++mRevision;
}

void Material::SetTexture(const std::string& iName, std::shared_ptr<Texture> iValue) {
    SetTexture(ShaderProperty::ToId(iName), std::move(iValue));
}

std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(ShaderProperty::MainTex()); }

void Material::SetMainTexture(std::shared_ptr<Texture> iTexture) { SetTexture(ShaderProperty::MainTex(), std::move(iTexture)); }

// Searches directly instead of calling GetColor, whose clear default could not be told from a
// colour that was set to clear.
Color Material::color() const {
    const Color* value = FindValue(mColors, ShaderProperty::Color());
    return value ? *value : Color::White;
}

void Material::SetColor(const Color& iColor) { SetColor(ShaderProperty::Color(), iColor); }

std::shared_ptr<Material> Material::FromData(const DataNode& iNode) {
    const std::string shader = iNode["shader"].AsString();
    if (iNode.failed()) return nullptr;
    // Checked before the material is built, so an unknown shader fails the read with a reason
    // instead of reaching SetShader, which would only log it.
    if (!ShaderCatalogue::Find(shader)) {
        iNode.Fail("unknown shader \"" + shader + "\"");
        return nullptr;
    }
    // A misspelt group such as "color" is rejected here rather than silently ignored. "kind" is
    // accepted but not used by this function.
    for (const std::string& key : iNode.Keys()) {
        if (key != "kind" && key != "shader" && key != "floats" && key != "colors" && key != "vectors" && key != "textures") {
            iNode.Fail("unknown member \"" + key + "\"");
            return nullptr;
        }
    }
    auto material = std::make_shared<Material>(shader);
    // Reads one group, handing each entry's id and value to iRead. A missing or null group is
    // allowed; any other value that is not an object fails.
    auto each = [&iNode](const char* iGroup, auto iRead) {
        const DataNode group = iNode[iGroup];
        if (!group.IsNull() && !group.IsObject()) group.Fail(std::string("\"") + iGroup + "\" is not an object");
        for (const std::string& name : group.Keys()) {
            iRead(ShaderProperty::ToId(name), group[name]);
            // Adds group and entry to the reason, for example: colors "_Color".
            if (group.failed()) group.Locate(std::string(iGroup) + " \"" + name + "\"");
        }
    };
    // After a failure the setter still runs with whatever the conversion gives; that does no harm
    // because the material is dropped at the end. A null fails here too, as it is not a number.
    each("floats", [&](int iId, const DataNode& iValue) {
        if (!iValue.IsNumber()) iValue.Fail("expected a number");
        material->SetFloat(iId, iValue.AsFloat());
    });
    each("colors", [&](int iId, const DataNode& iValue) {
        if (iValue.IsNull()) iValue.Fail("expected a colour");
        material->SetColor(iId, iValue.AsColor());
    });
    each("vectors", [&](int iId, const DataNode& iValue) {
        if (iValue.IsNull()) iValue.Fail("expected four numbers");
        material->SetVector(iId, iValue.AsVec4());
    });
    // A null texture declares the property without a picture.
    each("textures", [&](int iId, const DataNode& iValue) { material->SetTexture(iId, iValue.AsAsset<Texture>()); });
    // One check covers all four groups, so it relies on failures noted on nested nodes showing on
    // iNode. With two floats and one colour read, the returned material has revision 5: 2 after
    // construction plus three writes.
    if (iNode.failed()) return nullptr;
    return material;
}

}  // namespace grim
