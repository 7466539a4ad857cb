/*
 * Builds an engine with its systems in a temporary folder and checks what that construction leaves
 * in place. The first test looks at the registered component types, loads a sound through the
 * asset database, and compares the global accessors with the members of the same EngineSystems
 * object. The second takes the installed material writer, calls it on an object with a renderer,
 * and compares the renderer's material with the shared one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Material.h"
#include "engine/assets/ShaderCatalogue.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/systems/EngineSystems.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

TEST(EngineSystemsTest, InstallsEveryEngineComponentTypeTheLoadersAndTheLiveSystems) {
    const std::filesystem::path root = test::MakeTempFolder("systems");
    test::WavSpec spec;
    spec.data.assign(1600, 0);
    const std::vector<uint8_t> wav = test::MakeWav(spec);
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // Load reads it.
    std::ofstream(root / "Blip.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                             static_cast<std::streamsize>(wav.size()));
    Engine engine;
    // Declared after the engine it is built on, so it is destroyed first.
    EngineSystems systems(engine, root);

    for (const char* type : {"MeshFilter", "MeshRenderer", "Camera", "TextMesh", "Animator", "Animation", "ParticleSystem",
                             "AudioSource", "AudioListener", "BoxCollider", "CapsuleCollider", "Rigidbody"}) {
        EXPECT_TRUE(engine.components().Has(type)) << type;
    }
    EXPECT_TRUE(systems.assets().Load<AudioClip>("Blip"));
    EXPECT_EQ(&AssetDatabase::Current(), &systems.assets());
    EXPECT_EQ(PhysicsWorld::Current(), &systems.physics());
    EXPECT_EQ(AnimationSystem::Find(), &systems.animation());
    EXPECT_EQ(AudioSystem::Find(), &systems.audio());
}

TEST(EngineSystemsTest, ClipsWriteMaterialFloatsThroughTheRenderersOwnCopy) {
    Engine engine;
    EngineSystems systems(engine, test::MakeTempFolder("systems"));
    auto shared = std::make_shared<Material>(ShaderCatalogue::GuiAlpha);
    shared->SetFloat("_Alpha", 1.0f);
    Ref<SceneObject> object = engine.scene().CreateObject("Faded");
    Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);

    const AnimationPose::MaterialFloatWriter* writer = AnimationSystem::CurrentMaterialFloatWriter();
    ASSERT_NE(writer, nullptr);
    // The pointer can be set while the function it points to is empty, so both are asserted before
    // the call.
    ASSERT_TRUE(*writer);
    (*writer)(*object, ShaderProperty::Alpha(), 0.25f);
    // The write of 0.25 must show up here while the shared material keeps its 1.0; otherwise
    // fading one object would fade others using that material.
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Alpha"), 0.25f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 1.0f);
}

}  // namespace
}  // namespace grim
