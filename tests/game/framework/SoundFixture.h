// What the sound tests share: a temporary asset root with silent WAV clips and a manifest written
// in the serializer's element form, and an engine with the recording null audio backend, a fresh
// game context and a profile whose audio options the test sets directly.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "game/framework/AudioOptions.h"
#include "game/world/Database.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/GameManager.h"
#include "game/player/ProfileManager.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

// A group of the manifest: its name and its subgroups, each a name and clip names.
struct ManifestGroup {
    std::string name;
    std::vector<std::pair<std::string, std::vector<std::string>>> subGroups;
};

inline std::string ManifestText(const std::vector<ManifestGroup>& iGroups) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOfAudioGroup xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";
    for (const ManifestGroup& group : iGroups) {
        text += "  <AudioGroup>\n    <name>" + group.name + "</name>\n    <subGroups>\n";
        for (const auto& [name, clips] : group.subGroups) {
            text += "      <AudioSubGroup>\n        <name>" + name + "</name>\n        <clipNames>\n";
            for (const std::string& clip : clips) text += "          <string>" + clip + "</string>\n";
            text += "        </clipNames>\n      </AudioSubGroup>\n";
        }
        text += "    </subGroups>\n  </AudioGroup>\n";
    }
    return text + "</ArrayOfAudioGroup>\n";
}

class SoundTest : public testing::Test {
protected:
    SoundTest() : mRoot(MakeTempFolder("sound")) {
        mAudio.AttachTo(mEngine);
        Random::Shared().Seed(7);
    }

    // iFile relative to the asset root, with its extension.
    void WriteFile(const std::string& iFile, const std::string& iBytes) {
        const std::filesystem::path file = mRoot / iFile;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << iBytes;
    }
    // A silent 8 kHz clip of iSeconds at "Sound/" + iName + ".wav".
    void AddClip(const std::string& iName, float iSeconds = 0.5f) {
        WavSpec spec;
        spec.data.assign(static_cast<size_t>(iSeconds * 8000.0f) * 2, 0);
        const std::vector<uint8_t> bytes = MakeWav(spec);
        WriteFile("Sound/" + iName + ".wav", std::string(bytes.begin(), bytes.end()));
    }
    void SetManifest(const std::vector<ManifestGroup>& iGroups) { SetManifestText(ManifestText(iGroups)); }
    void SetManifestText(const std::string& iText) { WriteFile("Sound/AudioGroupsManifest.xml", iText); }

    // Opens the asset root as the game does and loads the sound database.
    void LoadDatabase() {
        mAssets.reset();
        mAssets = std::make_unique<AssetDatabase>(mRoot);
        AudioClipReader::RegisterLoaders(*mAssets);
        Database::Sound().Initialize();
    }
    // A profile whose options the test holds, as the profile's own Parts will give them later.
    std::shared_ptr<AudioOptions> GiveProfile() {
        // A new profile: the load looks into a data folder of the test's own.
        DataFolder::SetRoot(MakeTempFolder("data"));
        ProfileManager::Initialize({});
        auto options = std::make_shared<AudioOptions>();
        ProfileManager::profile()->audioOptions = options;
        return options;
    }
    // Replaces the active profile as a cloud profile does, then tells the subscribers.
    std::shared_ptr<AudioOptions> ReplaceProfile() {
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
        auto options = std::make_shared<AudioOptions>();
        ProfileManager::profile()->audioOptions = options;
        ProfileManager::ProfileChanged().Raise();
        return options;
    }
    NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(mAudio.backend()); }

    Engine mEngine;
    AudioSystem mAudio;
    GameContext mContext;
    std::filesystem::path mRoot;
    std::unique_ptr<AssetDatabase> mAssets;
    GameManager mManager;
};

}  // namespace grim::test
