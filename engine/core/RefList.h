// Untyped access to a list of handles, so field visitors can read and remap lists of references.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefTarget.h"

namespace grim {

class RefList {
public:
    virtual ~RefList() = default;
    virtual size_t Size() const = 0;
    virtual RefBase& At(size_t iIndex) = 0;
    virtual void Resize(size_t iSize) = 0;
    virtual RefTarget TargetType() const = 0;
};

template <typename T>
class RefListOf : public RefList {
public:
    explicit RefListOf(std::vector<Ref<T>>& iList) : mList(iList) {}
    size_t Size() const override { return mList.size(); }
    RefBase& At(size_t iIndex) override { return mList[iIndex]; }
    void Resize(size_t iSize) override { mList.resize(iSize); }
    RefTarget TargetType() const override { return RefTarget::Of<T>(); }

private:
    std::vector<Ref<T>>& mList;
};

}  // namespace grim
