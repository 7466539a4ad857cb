/*
 * Copies members of one JSON object into the fields a caller offers one at a time, keeping a flag
 * per member that says whether a field took it. Reads go through Take, which finds the member and
 * sets its flag; a null or missing member normally leaves the field alone. Failures are noted on
 * the node and then given the field's name by Locate. UnreadMembers gives its answer from the
 * flags, so it is only meaningful after the last field was offered.
 */
#include "engine/assets/JsonFieldReader.h"

#include "engine/core/Color.h"

namespace grim {

JsonFieldReader::JsonFieldReader(const DataNode& iObject, Resolver iResolver)
    : mObject(iObject), mResolver(std::move(iResolver)), mRead(iObject.MemberCount(), false) {}

// Flags and KeyAt share the object's member order, so index i means the same member in both. With
// members "a" and "b" and only "a" offered as a field, the result is {"b"}.
std::vector<std::string> JsonFieldReader::UnreadMembers() const {
    std::vector<std::string> unread;
    for (size_t i = 0; i < mRead.size(); ++i) {
        if (!mRead[i]) unread.emplace_back(mObject.KeyAt(i));
    }
    return unread;
}

// The flag is set even when the member turns out null or of the wrong type, so such a member is
// not also reported as unread.
DataNode JsonFieldReader::Take(const char* iName) {
    const size_t index = mObject.IndexOf(iName);
    if (index == DataNode::NoMember) return mObject[iName];
    mRead[index] = true;
    return mObject.MemberAt(index);
}

// Does nothing unless the node has failed, so it has to run after the read. For the field speed
// the location is: field "speed".
void JsonFieldReader::Locate(const DataNode& iNode, const char* iName) {
    if (!iNode.failed()) return;
    std::string where = "field \"";
    where.append(iName).push_back('"');
    iNode.Locate(where);
}

// Each read names its field when it fails, so the logged reason says where.
template <typename Read>
void JsonFieldReader::ReadOne(const char* iName, Read iRead) {
    DataNode node = Take(iName);
    // An absent member and an explicit null both end here, leaving the field with the value it had
    // before the read.
    if (node.IsNull()) return;
    iRead(node);
    Locate(node, iName);
}

// Looks the member up without Take, so a rejected value does not change which members count as
// read.
void JsonFieldReader::OutOfRange(const char* iName, int iValue) {
    DataNode node = mObject[iName];
    node.Fail("value " + std::to_string(iValue) + " is out of range");
    Locate(node, iName);
}

// The scalar, vector and colour overloads pass the field's current value as the fallback of the
// conversion.
void JsonFieldReader::Field(const char* iName, bool& ioValue) {
    ReadOne(iName, [&](const DataNode& iNode) { ioValue = iNode.AsBool(ioValue); });
}
void JsonFieldReader::Field(const char* iName, int& ioValue) {
    ReadOne(iName, [&](const DataNode& iNode) { ioValue = iNode.AsInt(ioValue); });
}
void JsonFieldReader::Field(const char* iName, float& ioValue) {
    ReadOne(iName, [&](const DataNode& iNode) { ioValue = iNode.AsFloat(ioValue); });
}
void JsonFieldReader::Field(const char* iName, std::string& ioValue) {
    ReadOne(iName, [&](const DataNode& iNode) { ioValue = iNode.AsString(ioValue); });
}
void JsonFieldReader::Field(const char* iName, glm::vec2& ioValue) {
    ReadOne(iName, [&](const DataNode& iNode) { ioValue = iNode.AsVec2(ioValue); });
}
void JsonFieldReader::Field(const char* iName, glm::vec3& ioValue) {
    ReadOne(iName, [&](const DataNode& iNode) { ioValue = iNode.AsVec3(ioValue); });
}
void JsonFieldReader::Field(const char* iName, glm::vec4& ioValue) {
    ReadOne(iName, [&](const DataNode& iNode) { ioValue = iNode.AsVec4(ioValue); });
}
void JsonFieldReader::Field(const char* iName, Color& ioValue) {
    ReadOne(iName, [&](const DataNode& iNode) { ioValue = iNode.AsColor(ioValue); });
}
// No fallback is passed here: whatever AsCurve returns replaces the curve.
void JsonFieldReader::Field(const char* iName, AnimationCurve& ioValue) {
    ReadOne(iName, [&](const DataNode& iNode) { ioValue = iNode.AsCurve(); });
}
void JsonFieldReader::Field(const char* iName, glm::quat& ioValue) {
    // Stored x, y, z, w.
    ReadOne(iName, [&](const DataNode& iNode) {
        // glm's constructor takes w first while the file puts it last, so the order is changed
        // both for the fallback and for the result. The stored [0, 0, 0, 1] becomes quat(1, 0, 0,
        // 0), the identity.
        const glm::vec4 value = iNode.AsVec4(glm::vec4(ioValue.x, ioValue.y, ioValue.z, ioValue.w));
        ioValue = glm::quat(value.w, value.x, value.y, value.z);
    });
}

template <typename T, typename Read>
void JsonFieldReader::ReadList(const char* iName, std::vector<T>& ioValue, Read iRead) {
    DataNode node = Take(iName);
    if (node.IsNull()) return;
    if (!node.IsArray()) {
        node.Fail("expected an array");
    } else {
        // Elements are gathered in a separate list and moved over only when nothing failed, so a
        // bad element never leaves the field half replaced. An empty array does replace the field,
        // with an empty list.
        std::vector<T> values;
        for (size_t i = 0; i < node.Size(); ++i) values.push_back(iRead(node.At(i)));
        if (!node.failed()) ioValue = std::move(values);
    }
    Locate(node, iName);
}

void JsonFieldReader::Field(const char* iName, std::vector<int>& ioValue) {
    // A null element fails the read instead of being skipped, which would shift the later
    // elements. The comma expression notes the failure and yields 0 as a filler.
    ReadList(iName, ioValue, [](const DataNode& iNode) { return iNode.IsNull() ? (iNode.Fail("null in a list"), 0) : iNode.AsInt(); });
}

void JsonFieldReader::Field(const char* iName, std::vector<float>& ioValue) {
    ReadList(iName, ioValue,
             [](const DataNode& iNode) { return iNode.IsNull() ? (iNode.Fail("null in a list"), 0.0f) : iNode.AsFloat(); });
}

void JsonFieldReader::Field(const char* iName, std::vector<std::string>& ioValue) {
    ReadList(iName, ioValue, [](const DataNode& iNode) {
        if (iNode.IsNull()) iNode.Fail("null in a list");
        return iNode.AsString();
    });
}

void JsonFieldReader::Field(const char* iName, std::vector<glm::vec2>& ioValue) {
    ReadList(iName, ioValue, [](const DataNode& iNode) {
        if (iNode.IsNull()) iNode.Fail("null in a list");
        return iNode.AsVec2();
    });
}

void JsonFieldReader::Field(const char* iName, std::vector<glm::vec3>& ioValue) {
    ReadList(iName, ioValue, [](const DataNode& iNode) {
        if (iNode.IsNull()) iNode.Fail("null in a list");
        return iNode.AsVec3();
    });
}

// When the resolver returns null the reference keeps its earlier target.
void JsonFieldReader::Reference(const char* iName, RefBase& ioRef, const RefTarget& iTarget) {
    DataNode node = Take(iName);
    if (node.IsNull()) return;
    if (!mResolver) {
        node.Fail("object references are only allowed in templates");
    } else if (Object* target = mResolver(node, iTarget)) {
        ioRef.Retarget(target);
    }
    Locate(node, iName);
}

void JsonFieldReader::References(const char* iName, RefList& ioList) {
    DataNode node = Take(iName);
    if (node.IsNull()) return;
    if (!mResolver) {
        node.Fail("object references are only allowed in templates");
    } else if (!node.IsArray()) {
        node.Fail("expected an array of references");
    } else {
        // One slot per element, nulls included, so positions match the file: three elements with a
        // null in the middle give three slots, and slot 1 is not retargeted. The resize comes
        // before resolving, so a failed read can leave the list changed.
        ioList.Resize(node.Size());
        for (size_t i = 0; i < node.Size(); ++i) {
            if (node.At(i).IsNull()) continue;
            if (Object* target = mResolver(node.At(i), ioList.TargetType())) ioList.At(i).Retarget(target);
        }
    }
    Locate(node, iName);
}

void JsonFieldReader::Records(const char* iName, RecordList& ioList) {
    DataNode node = Take(iName);
    if (node.IsNull()) return;
    if (!node.IsArray()) {
        node.Fail("expected an array of records");
    } else {
        ioList.Resize(node.Size());
        for (size_t i = 0; i < node.Size(); ++i) {
            const DataNode item = node.At(i);
            if (!item.IsObject()) {
                item.Fail("expected a record");
                continue;
            }
            // Each record gets its own reader, and so its own flags, but the same resolver, so
            // references inside records resolve as they do outside. The unread check must follow
            // VisitRecord, which is what offers the record's fields.
            JsonFieldReader reader(item, mResolver);
            ioList.VisitRecord(i, reader);
            for (const std::string& unread : reader.UnreadMembers()) item.Fail("no field \"" + unread + "\" in a record");
        }
    }
    Locate(node, iName);
}

// Has separates a missing member, which keeps the current asset, from a null one; the node from
// Take is null in both cases.
void JsonFieldReader::AssetField(const char* iName, std::shared_ptr<Asset>& ioAsset, const std::type_info& iKind) {
    DataNode node = Take(iName);
    // An explicit null clears the field.
    if (!mObject.Has(iName)) return;
    ioAsset = node.AsAsset(iKind);
    Locate(node, iName);
}

}  // namespace grim
