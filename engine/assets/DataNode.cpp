#include "engine/assets/DataNode.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataReadContext.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/core/Log.h"

namespace grim {

namespace {
const nlohmann::json& NullValue() {
    static const nlohmann::json sNull;
    return sNull;
}
}  // namespace

bool DataNode::IsNull() const { return !mValue || mValue->is_null(); }
bool DataNode::IsObject() const { return mValue && mValue->is_object(); }
bool DataNode::IsArray() const { return mValue && mValue->is_array(); }
bool DataNode::IsString() const { return mValue && mValue->is_string(); }
bool DataNode::IsNumber() const { return mValue && mValue->is_number(); }
bool DataNode::IsBool() const { return mValue && mValue->is_boolean(); }

bool DataNode::Has(const std::string& iKey) const { return IsObject() && mValue->contains(iKey); }

DataNode DataNode::operator[](const std::string& iKey) const {
    if (!IsObject()) return DataNode(&NullValue(), mContext);
    auto found = mValue->find(iKey);
    return DataNode(found == mValue->end() ? &NullValue() : &*found, mContext);
}

size_t DataNode::Size() const { return IsArray() ? mValue->size() : 0; }

DataNode DataNode::At(size_t iIndex) const {
    if (!IsArray() || iIndex >= mValue->size()) return DataNode(&NullValue(), mContext);
    return DataNode(&(*mValue)[iIndex], mContext);
}

std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = mValue->begin(); it != mValue->end(); ++it) keys.push_back(it.key());
    return keys;
}

std::string DataNode::AsString(const std::string& iFallback) const {
    if (IsNull()) return iFallback;
    if (!IsString()) {
        Fail("expected a string, found " + mValue->dump());
        return iFallback;
    }
    return mValue->get<std::string>();
}

float DataNode::AsFloat(float iFallback) const {
    if (IsNull()) return iFallback;
    if (!IsNumber()) {
        Fail("expected a number, found " + mValue->dump());
        return iFallback;
    }
    const double value = mValue->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail("the number " + mValue->dump() + " does not fit a float");
        return iFallback;
    }
    return static_cast<float>(value);
}

int DataNode::AsInt(int iFallback) const {
    if (IsNull()) return iFallback;
    if (!IsNumber()) {
        Fail("expected an integer, found " + mValue->dump());
        return iFallback;
    }
    const double value = mValue->get<double>();
    if (value != std::floor(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail("expected an integer, found " + mValue->dump());
        return iFallback;
    }
    return static_cast<int>(value);
}

bool DataNode::AsBool(bool iFallback) const {
    if (IsNull()) return iFallback;
    if (!IsBool()) {
        Fail("expected true or false, found " + mValue->dump());
        return iFallback;
    }
    return mValue->get<bool>();
}

namespace {
template <int N>
bool ReadNumbers(const DataNode& iNode, float (&outValues)[N], size_t iMinimum) {
    if (!iNode.IsArray() || iNode.Size() < iMinimum || iNode.Size() > N) {
        std::string reason = "expected an array of ";
        reason += std::to_string(iMinimum);
        if (iMinimum != N) reason += " to " + std::to_string(N);
        reason += " numbers";
        iNode.Fail(reason);
        return false;
    }
    for (size_t i = 0; i < iNode.Size(); ++i) {
        if (!iNode.At(i).IsNumber()) {
            iNode.Fail("expected numbers in the array");
            return false;
        }
        outValues[i] = iNode.At(i).AsFloat();
    }
    return !iNode.failed();
}
}  // namespace

glm::vec2 DataNode::AsVec2(const glm::vec2& iFallback) const {
    float values[2] = {};
    if (IsNull() || !ReadNumbers(*this, values, 2)) return iFallback;
    return {values[0], values[1]};
}

glm::vec3 DataNode::AsVec3(const glm::vec3& iFallback) const {
    float values[3] = {};
    if (IsNull() || !ReadNumbers(*this, values, 3)) return iFallback;
    return {values[0], values[1], values[2]};
}

glm::vec4 DataNode::AsVec4(const glm::vec4& iFallback) const {
    float values[4] = {};
    if (IsNull() || !ReadNumbers(*this, values, 4)) return iFallback;
    return {values[0], values[1], values[2], values[3]};
}

Color DataNode::AsColor(const Color& iFallback) const {
    if (IsNull()) return iFallback;
    if (IsString()) {
        const std::string text = mValue->get<std::string>();
        if (auto parsed = Color::TryParse(text)) return *parsed;
        Fail("\"" + text + "\" is not a colour");
        return iFallback;
    }
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!ReadNumbers(*this, values, 3)) return iFallback;
    return Color(values[0], values[1], values[2], values[3]);
}

AnimationCurve DataNode::AsCurve() const {
    if (IsNull()) return {};
    const DataNode keys = IsObject() ? (*this)["keys"] : *this;
    if (!keys.IsArray()) {
        Fail("expected a curve: an array of keys or an object with \"keys\"");
        return {};
    }
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys.Size(); ++i) {
        float values[4] = {};
        if (!ReadNumbers(keys.At(i), values, 2)) return {};
        frames.emplace_back(values[0], values[1], values[2], values[3]);
    }
    return AnimationCurve(std::move(frames));
}

std::shared_ptr<Asset> DataNode::AsAsset(const std::type_info& iKind) const {
    if (IsNull()) return nullptr;
    const std::string path = AsString();
    if (failed() || path.empty()) return nullptr;
    std::shared_ptr<Asset> asset = database().LoadOfType(path, iKind);
    if (!asset) Fail("no asset of the needed kind at \"" + path + "\"");
    return asset;
}

void DataNode::ReadFields(const std::function<void(FieldVisitor&)>& iVisitFields) const {
    if (!IsObject()) {
        Fail("expected an object of fields");
        return;
    }
    JsonFieldReader reader(*this);
    iVisitFields(reader);
    for (const std::string& member : reader.UnreadMembers()) {
        if (member != "kind") Log::Error("AssetDatabase: unknown field \"" + member + "\" in " + assetPath());
    }
}

void DataNode::Fail(const std::string& iReason) const {
    if (mContext) mContext->Fail(iReason);
}

void DataNode::Locate(const std::string& iWhere) const {
    if (mContext) mContext->Locate(iWhere);
}

bool DataNode::failed() const { return mContext && mContext->failed(); }

const std::string& DataNode::assetPath() const {
    static const std::string sNone;
    return mContext ? mContext->path() : sNone;
}

AssetDatabase& DataNode::database() const {
    if (mContext) return mContext->database();
    return AssetDatabase::Current();
}

}  // namespace grim
