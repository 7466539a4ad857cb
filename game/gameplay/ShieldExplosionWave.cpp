/*
 * Reuses the transformation wave, recolouring its two spheres once at construction and running its
 * clock faster.
 */
#include "game/gameplay/ShieldExplosionWave.h"

#include <memory>
#include <vector>

#include "engine/render/MeshFilter.h"

namespace grim {

namespace {
// The blue-white tint the explosion gives both spheres; each vertex keeps its own alpha.
constexpr float TintRed = 0.75f;
constexpr float TintGreen = 0.8f;
constexpr float TintBlue = 1.0f;

void Tint(const Ref<SceneObject>& iSphere) {
    SceneObject* sphere = iSphere.get();
    if (!sphere) return;
    Ref<MeshFilter> filter = sphere->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    const std::shared_ptr<Mesh>& mesh = filter->mesh();
    std::vector<Color> colors = mesh->colors();
    // Colours must match the vertex count; vertices without one start as white and take white's
    // alpha.
    colors.resize(mesh->vertices().size(), Color::White);
    for (Color& color : colors) color = Color(TintRed, TintGreen, TintBlue, color.a);
    mesh->SetColors(std::move(colors));
}
}  // namespace

// The base constructor runs first, so the spheres it sets can be tinted here; a missing sphere is
// skipped.
ShieldExplosionWave::ShieldExplosionWave(const Ref<SceneObject>& iFxRoot) : FxMonsterTransformationWave(iFxRoot) {
    Tint(mSphere);
    Tint(mBackfaceSphere);
}

void ShieldExplosionWave::Update(float iDeltaTime, const FxWorkParameters& iWorkParameters) {
    // A 0.1 s frame advances the wave by 0.175 s.
    FxMonsterTransformationWave::Update(iDeltaTime * SpeedMultiplier, iWorkParameters);
}

}  // namespace grim
