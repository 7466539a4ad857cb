/*
 * Gives typed, forgiving access to one value of a parsed JSON document. Lookups that find nothing
 * yield a null node, and the typed reads turn null into the fallback without complaint. A value of
 * the wrong type or range also yields the fallback, but records a failure in the read context,
 * which the nodes reached from this one share. Nothing is thrown for bad data here, so a reader
 * can go through its fields and check failed() at the end.
 */
#include "engine/assets/DataNode.h"

#include <cmath>
#include <limits>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataReadContext.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/core/Log.h"

namespace grim {

namespace {
using Type = JsonDocument::Type;

// Static, so a node returned for a missing member or element still points at a live value after
// the call.
const JsonDocument::Value& NullValue() {
    static const JsonDocument::Value sNull;
    return sNull;
}
}  // namespace

// A node without a value, an explicit null and a missing member look the same here; Has looks for
// the member itself.
bool DataNode::IsNull() const { return !mValue || mValue->type == Type::Null; }
bool DataNode::IsObject() const { return mValue && mValue->type == Type::Object; }
bool DataNode::IsArray() const { return mValue && mValue->type == Type::Array; }
bool DataNode::IsString() const { return mValue && mValue->type == Type::String; }
bool DataNode::IsNumber() const { return mValue && mValue->type == Type::Number; }
bool DataNode::IsBool() const { return mValue && mValue->type == Type::Bool; }

bool DataNode::Has(std::string_view iKey) const { return mValue && JsonDocument::Find(*mValue, iKey) != nullptr; }

DataNode DataNode::operator[](std::string_view iKey) const {
    const JsonDocument::Value* found = mValue ? JsonDocument::Find(*mValue, iKey) : nullptr;
    return DataNode(found ? found : &NullValue(), mContext);
}

size_t DataNode::Size() const { return IsArray() ? mValue->count : 0; }

DataNode DataNode::At(size_t iIndex) const {
    if (!IsArray() || iIndex >= mValue->count) return DataNode(&NullValue(), mContext);
    return DataNode(&mValue->children[iIndex], mContext);
}

std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    keys.reserve(mValue->count);
    for (uint32_t i = 0; i < mValue->count; ++i) keys.emplace_back(mValue->children[i].key);
    return keys;
}

size_t DataNode::MemberCount() const { return IsObject() ? mValue->count : 0; }

size_t DataNode::IndexOf(std::string_view iKey) const {
    const JsonDocument::Value* found = mValue ? JsonDocument::Find(*mValue, iKey) : nullptr;
    // The members lie in one array, so the distance from its start is the index: the third member
    // gives 2, which KeyAt and MemberAt accept.
    return found ? static_cast<size_t>(found - mValue->children) : NoMember;
}

std::string_view DataNode::KeyAt(size_t iIndex) const {
    return iIndex < MemberCount() ? mValue->children[iIndex].key : std::string_view();
}

DataNode DataNode::MemberAt(size_t iIndex) const {
    return DataNode(iIndex < MemberCount() ? &mValue->children[iIndex] : &NullValue(), mContext);
}

std::string DataNode::AsString(const std::string& iFallback) const {
    if (IsNull()) return iFallback;
    if (!IsString()) {
        Fail("expected a string, found " + JsonDocument::Dump(*mValue));
        return iFallback;
    }
    return std::string(mValue->text);
}

float DataNode::AsFloat(float iFallback) const {
    if (IsNull()) return iFallback;
    if (!IsNumber()) {
        Fail("expected a number, found " + JsonDocument::Dump(*mValue));
        return iFallback;
    }
    const double value = mValue->number;
    // The range is checked before the cast, since converting a double beyond the float range is
    // undefined: 1e39 fails, while 0.1 is just rounded to the nearest float.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail("the number " + JsonDocument::Dump(*mValue) + " does not fit a float");
        return iFallback;
    }
    return static_cast<float>(value);
}

int DataNode::AsInt(int iFallback) const {
    if (IsNull()) return iFallback;
    if (!IsNumber()) {
        Fail("expected an integer, found " + JsonDocument::Dump(*mValue));
        return iFallback;
    }
    const double value = mValue->number;
    // 3.0 passes as 3; 3.5 and 2147483648 fail. NaN fails the first test because it is unequal to
    // everything, and infinity fails the range tests, so the cast below gets only values an int
    // can hold.
    if (value != std::floor(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail("expected an integer, found " + JsonDocument::Dump(*mValue));
        return iFallback;
    }
    return static_cast<int>(value);
}

bool DataNode::AsBool(bool iFallback) const {
    if (IsNull()) return iFallback;
    if (!IsBool()) {
        Fail("expected true or false, found " + JsonDocument::Dump(*mValue));
        return iFallback;
    }
    return mValue->boolean;
}

namespace {
// Fills the array from iMinimum to N numbers; elements the file leaves out keep what the caller
// put there. On false the array may be partly overwritten, so callers return their fallback
// instead of using it.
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
        // AsFloat would turn a null element into 0 without failing, so the type is checked first.
        if (!iNode.At(i).IsNumber()) {
            iNode.Fail("expected numbers in the array");
            return false;
        }
        outValues[i] = iNode.At(i).AsFloat();
    }
    // Catches a number too large for a float, which AsFloat reports only through the context. A
    // failure recorded earlier in the same context gives false too, even when these numbers are
    // good.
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
        const std::string text(mValue->text);
        if (auto parsed = Color::TryParse(text)) return *parsed;
        Fail("\"" + text + "\" is not a colour");
        return iFallback;
    }
    // Alpha starts at 1, so [1, 0, 0] gives an opaque colour and [1, 0, 0, 0.5] replaces it.
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!ReadNumbers(*this, values, 3)) return iFallback;
    return Color(values[0], values[1], values[2], values[3]);
}

AnimationCurve DataNode::AsCurve() const {
    if (IsNull()) return {};
    // Both forms are read alike: a bare array of keys, or an object holding it under "keys". An
    // object without that member yields a null node and fails below.
    const DataNode keys = IsObject() ? (*this)["keys"] : *this;
    if (!keys.IsArray()) {
        Fail("expected a curve: an array of keys or an object with \"keys\"");
        return {};
    }
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys.Size(); ++i) {
        float values[4] = {};
        // A key has two to four numbers and the ones left out are 0, so [0, 1] becomes Keyframe(0,
        // 1, 0, 0). One bad key discards the whole curve.
        if (!ReadNumbers(keys.At(i), values, 2)) return {};
        frames.emplace_back(values[0], values[1], values[2], values[3]);
    }
    return AnimationCurve(std::move(frames));
}

std::shared_ptr<Asset> DataNode::AsAsset(const std::type_info& iKind) const {
    if (IsNull()) return nullptr;
    const std::string path = AsString();
    // An empty path means no asset and is not a failure. An earlier failure in this context also
    // stops here, before another file is loaded.
    if (failed() || path.empty()) return nullptr;
    std::shared_ptr<Asset> asset = database().LoadOfType(path, iKind);
    // A reference that cannot be met counts as a failure of the file that names it, not just as a
    // null asset.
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
    // Asked only after the visit, when the reader knows which members were used. An unknown field
    // is logged but does not fail the read; "kind" is exempt because it selects the reader and is
    // no field of the record.
    for (const std::string& member : reader.UnreadMembers()) {
        if (member != "kind") Log::Error("AssetDatabase: unknown field \"" + member + "\" in " + assetPath());
    }
}

void DataNode::Fail(const std::string& iReason) const {
    // Without a context the reason is dropped and failed() stays false, so the caller sees only
    // the fallback.
    if (mContext) mContext->Fail(iReason);
}

void DataNode::Locate(const std::string& iWhere) const {
    if (mContext) mContext->Locate(iWhere);
}

bool DataNode::failed() const { return mContext && mContext->failed(); }

const std::string& DataNode::assetPath() const {
    // Static because a reference is returned.
    static const std::string sNone;
    return mContext ? mContext->path() : sNone;
}

AssetDatabase& DataNode::database() const {
    if (mContext) return mContext->database();
    // A node without a context uses the living database, and Current throws when there is none.
    return AssetDatabase::Current();
}

}  // namespace grim
