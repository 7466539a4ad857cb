// A component's one field list is written as a VisitFields function calling these; the same list
// reads templates, remaps references when cloning and shows fields in debug panels. Every overload
// does nothing by default, so each visitor handles only what it needs.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/RefList.h"
#include "engine/core/RefTarget.h"

namespace grim {

struct Color;
// Defined by the asset layer (engine/assets); templates carry curves in components.
class AnimationCurve;

class FieldVisitor;

// A list of plain records that each visit their own fields (a tile's shadow triangles): the reader
// sizes the list and then fills each record from its own object.
class RecordList {
public:
    virtual ~RecordList() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t iSize) = 0;
    virtual void VisitRecord(size_t iIndex, FieldVisitor& ioVisitor) = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char*, bool&) {}
    virtual void Field(const char*, int&) {}
    virtual void Field(const char*, float&) {}
    virtual void Field(const char*, std::string&) {}
    virtual void Field(const char*, glm::vec2&) {}
    virtual void Field(const char*, glm::vec3&) {}
    virtual void Field(const char*, glm::vec4&) {}
    virtual void Field(const char*, glm::quat&) {}
    virtual void Field(const char*, Color&) {}
    virtual void Field(const char*, std::vector<int>&) {}
    virtual void Field(const char*, std::vector<float>&) {}
    virtual void Field(const char*, std::vector<std::string>&) {}
    // Texture coordinates (baked light-map arrays), stored as [u, v] pairs.
    virtual void Field(const char*, std::vector<glm::vec2>&) {}
    virtual void Field(const char*, std::vector<glm::vec3>&) {}
    virtual void Field(const char*, AnimationCurve&) {}
    // A handle to a scene object or component; iTarget is what the handle's declared type takes.
    virtual void Reference(const char*, RefBase&, const RefTarget&) {}
    virtual void References(const char*, RefList&) {}
    virtual void Records(const char*, RecordList&) {}
    // An asset loaded by path; iKind is the asset class the field holds.
    virtual void AssetField(const char*, std::shared_ptr<Asset>&, const std::type_info&) {}

    template <typename T>
    void Field(const char* iName, Ref<T>& ioRef) {
        Reference(iName, ioRef, RefTarget::Of<T>());
    }
    template <typename T>
    void Field(const char* iName, std::vector<Ref<T>>& ioList) {
        RefListOf<T> list(ioList);
        References(iName, list);
    }
    template <typename A>
        requires std::is_base_of_v<Asset, A>
    void Field(const char* iName, std::shared_ptr<A>& ioAsset) {
        std::shared_ptr<Asset> slot = ioAsset;
        AssetField(iName, slot, typeid(A));
        ioAsset = std::dynamic_pointer_cast<A>(slot);
    }
    // An enumeration read from data: a value outside iValues keeps the old one and is reported
    // through OutOfRange, so data never holds a value the code has no case for.
    template <typename E>
        requires std::is_enum_v<E>
    void Field(const char* iName, E& ioValue, std::initializer_list<E> iValues) {
        int value = static_cast<int>(ioValue);
        Field(iName, value);
        for (E allowed : iValues) {
            if (static_cast<int>(allowed) == value) {
                ioValue = allowed;
                return;
            }
        }
        OutOfRange(iName, value);
    }
    virtual void OutOfRange(const char*, int) {}

    template <typename E>
        requires std::is_enum_v<E>
    void Field(const char* iName, E& ioValue) {
        int value = static_cast<int>(ioValue);
        Field(iName, value);
        ioValue = static_cast<E>(value);
    }
};

}  // namespace grim
