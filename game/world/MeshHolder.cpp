/*
 * Turns a list of mesh paths into loaded meshes on each call, keeping no result of its own.
 */
#include "game/world/MeshHolder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Mesh.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace grim {

void MeshHolder::VisitFields(FieldVisitor& ioVisitor) { ioVisitor.Field("Mesh", Mesh); }

std::vector<std::shared_ptr<grim::Mesh>> MeshHolder::LoadMeshes() const {
    std::vector<std::shared_ptr<grim::Mesh>> meshes;
    for (const std::string& path : Mesh) {
        // Without an asset database each path counts as failed. Skipped entries shift later ones,
        // so result indices need not match the list.
        std::shared_ptr<grim::Mesh> mesh = AssetDatabase::Exists() ? AssetDatabase::Current().Load<grim::Mesh>(path) : nullptr;
        if (mesh) {
            meshes.push_back(std::move(mesh));
        } else {
            Log::Error("MeshHolder: Unable to load mesh at " + path);
        }
    }
    return meshes;
}

}  // namespace grim
