// The base of the game's typed data records read from JSON data assets (the resource manifest,
// character data, path designer options). A record type registers its kind with the asset
// database; by default its VisitFields list is filled from the file's members.
#pragma once

#include "engine/assets/DataNode.h"
#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"

namespace grim {

class DataAsset : public Asset {
public:
    // False (or a failed node) rejects the file.
    virtual bool Read(const DataNode& iNode) {
        iNode.ReadFields(*this);
        return !iNode.failed();
    }
    virtual void VisitFields(FieldVisitor&) {}
};

}  // namespace grim
