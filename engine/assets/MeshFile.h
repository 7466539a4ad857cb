// The pack's binary mesh format: a small header with counts and flags, then the arrays as they lie
// in memory (little-endian floats and 32-bit ints), so loading is a size check and copies. The
// pack's generator writes it; the asset database reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Mesh.h"

namespace grim {

class MeshFile {
public:
    static constexpr uint32_t Magic = 0x48534D47;  // "GMSH"
    static constexpr uint32_t Version = 1;

    static std::vector<uint8_t> Write(const Mesh& iMesh);
    // Null with outError set when the bytes are short, too long, or hold indices outside the mesh.
    static std::shared_ptr<Mesh> Read(const std::vector<uint8_t>& iBytes, std::string& outError);
};

}  // namespace grim
