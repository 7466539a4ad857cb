// Fills a field list (VisitFields) from the members of one JSON object: templates read their
// components this way and data assets their records. References to objects are handed to a
// resolver (templates resolve paths inside themselves); without one they fail the read.
#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/DataNode.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace grim {

class JsonFieldReader : public FieldVisitor {
public:
    // The object a reference names, or null after failing iValue's read.
    using Resolver = std::function<Object*(const DataNode& iValue, const RefTarget& iTarget)>;

    explicit JsonFieldReader(const DataNode& iObject, Resolver iResolver = {});

    // Members of the object that no field took, ordered by name.
    std::vector<std::string> UnreadMembers() const;

    void Field(const char* iName, bool& ioValue) override;
    void Field(const char* iName, int& ioValue) override;
    void Field(const char* iName, float& ioValue) override;
    void Field(const char* iName, std::string& ioValue) override;
    void Field(const char* iName, glm::vec2& ioValue) override;
    void Field(const char* iName, glm::vec3& ioValue) override;
    void Field(const char* iName, glm::vec4& ioValue) override;
    void Field(const char* iName, glm::quat& ioValue) override;
    void Field(const char* iName, Color& ioValue) override;
    void Field(const char* iName, std::vector<int>& ioValue) override;
    void Field(const char* iName, std::vector<float>& ioValue) override;
    void Field(const char* iName, std::vector<std::string>& ioValue) override;
    void Field(const char* iName, std::vector<glm::vec2>& ioValue) override;
    void Field(const char* iName, std::vector<glm::vec3>& ioValue) override;
    void Field(const char* iName, AnimationCurve& ioValue) override;
    void Reference(const char* iName, RefBase& ioRef, const RefTarget& iTarget) override;
    void References(const char* iName, RefList& ioList) override;
    // An array of objects, one per record; a member that no field of its record takes fails the read.
    void Records(const char* iName, RecordList& ioList) override;
    void AssetField(const char* iName, std::shared_ptr<Asset>& ioAsset, const std::type_info& iKind) override;
    // Rejects the file: its value names no case of the field's enumeration.
    void OutOfRange(const char* iName, int iValue) override;
    using FieldVisitor::Field;

private:
    // The member, marked as read; a null node when absent.
    DataNode Take(const char* iName);
    // Names the field in the reason of a failure inside it.
    static void Locate(const DataNode& iNode, const char* iName);
    template <typename Read>
    void ReadOne(const char* iName, Read iRead);
    template <typename T, typename Read>
    void ReadList(const char* iName, std::vector<T>& ioValue, Read iRead);

    DataNode mObject;
    Resolver mResolver;
    // By the object's member order.
    std::vector<bool> mRead;
};

}  // namespace grim
