// The base of every loaded asset (meshes, textures, materials, clips, templates ...). Assets are
// shared: components hold them by shared pointer and the asset database caches them by path.
#pragma once

#include <string>

namespace grim {

class Asset {
public:
    virtual ~Asset() = default;
    // The path it was loaded from, without extension; empty for assets built at run time.
    const std::string& path() const { return mPath; }
    void SetPath(const std::string& iPath) { mPath = iPath; }
    // The asset's name: the last element of its path, or the name given at creation.
    const std::string& name() const { return mName; }
    void SetName(const std::string& iName) { mName = iName; }

private:
    std::string mPath;
    std::string mName;
};

}  // namespace grim
