// A read-only view of one JSON value inside an asset file, so readers of data assets need no JSON
// library in their headers. Reading a value of the wrong type, or a reference that does not load,
// marks the whole read as failed (the database then logs it with the path and keeps nothing).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

namespace grim {

class AssetDatabase;
class DataReadContext;

class DataNode {
public:
    DataNode(const JsonDocument::Value* iValue, DataReadContext* iContext) : mValue(iValue), mContext(iContext) {}

    // A missing member is a null node.
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;
    bool Has(std::string_view iKey) const;
    DataNode operator[](std::string_view iKey) const;
    // Array elements; Size is 0 for anything that is not an array.
    size_t Size() const;
    DataNode At(size_t iIndex) const;
    // Member names of an object, ordered by name.
    std::vector<std::string> Keys() const;
    // Members by their place in that order, for readers that track which ones they took; IndexOf
    // is NoMember when the object lacks it or this is no object.
    static constexpr size_t NoMember = static_cast<size_t>(-1);
    size_t MemberCount() const;
    size_t IndexOf(std::string_view iKey) const;
    std::string_view KeyAt(size_t iIndex) const;
    DataNode MemberAt(size_t iIndex) const;

    // A null node reads as the fallback; a value of another type fails the read.
    std::string AsString(const std::string& iFallback = {}) const;
    float AsFloat(float iFallback = 0.0f) const;
    int AsInt(int iFallback = 0) const;
    bool AsBool(bool iFallback = false) const;
    // Arrays of 2, 3 or 4 numbers.
    glm::vec2 AsVec2(const glm::vec2& iFallback = glm::vec2(0.0f)) const;
    glm::vec3 AsVec3(const glm::vec3& iFallback = glm::vec3(0.0f)) const;
    glm::vec4 AsVec4(const glm::vec4& iFallback = glm::vec4(0.0f)) const;
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB[AA]" or a colour name.
    Color AsColor(const Color& iFallback = Color::White) const;
    // {"keys": [[time, value, inTangent, outTangent], ...]} or a bare array of such keys; a key of
    // two numbers gets flat tangents.
    AnimationCurve AsCurve() const;
    // The asset at the path this string names, of the class iKind; null (and a failed read) when it
    // does not load or is another kind; null without failure for a null node or "".
    std::shared_ptr<Asset> AsAsset(const std::type_info& iKind) const;
    template <typename T>
    std::shared_ptr<T> AsAsset() const {
        return std::dynamic_pointer_cast<T>(AsAsset(typeid(T)));
    }

    // Reads the members of this object into a field list (a VisitFields function): each field takes
    // the member of its name when present.
    void ReadFields(const std::function<void(FieldVisitor&)>& iVisitFields) const;
    template <typename T>
    void ReadFields(T& ioRecord) const {
        ReadFields([&ioRecord](FieldVisitor& ioVisitor) { ioRecord.VisitFields(ioVisitor); });
    }

    // Marks the read as failed with a reason (readers use it for their own checks).
    void Fail(const std::string& iReason) const;
    bool failed() const;
    // Names the place of a failure that happened inside it ("field \"curve\"").
    void Locate(const std::string& iWhere) const;
    // The path of the asset being read.
    const std::string& assetPath() const;
    AssetDatabase& database() const;

private:
    const JsonDocument::Value* mValue;
    DataReadContext* mContext;
};

}  // namespace grim
