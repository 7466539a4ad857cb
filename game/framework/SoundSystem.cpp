#include "game/framework/SoundSystem.h"

#include "game/player/ProfileManager.h"

namespace grim {

void SoundSystem::Initialize(GameManager&) {
    // [placeholder] no listener, shared source or profile subscription is created yet
}

void SoundSystem::PlayAudioClip(const std::string&, float) {
    // [placeholder] no clip plays yet
}

void SoundSystem::PlayAudioClipGroup(const std::string&, float) {
    // [placeholder] no clip of the group plays yet
}

void SoundSystem::PlayAudioClipGroup(const std::string&, const std::string&, float) {
    // [placeholder] no clip of the subgroup plays yet
}

void SoundSystem::PlayAudioCharacterGroup(CharacterData::SoundGroup, const std::string&, float) {
    // [placeholder] no character voice plays yet
}

std::shared_ptr<SoundLooperSource> SoundSystem::CreateSoundLoop(const std::string&, SoundLooperSource::Type iType,
                                                                const Ref<SceneObject>&) {
    // [placeholder] the loop holds no clip and is not registered with the options yet
    return std::make_shared<SoundLooperSource>(iType);
}

void SoundSystem::OnProfileChanged() {
    // [placeholder] no loops are registered to rebind yet
}

void SoundSystem::Shutdown() {
    // [placeholder] nothing is created to tear down yet
}

AudioOptions* SoundSystem::audioOptions() {
    PlayerProfile* active = ProfileManager::profile();
    return active ? active->audioOptions.get() : nullptr;
}

}  // namespace grim
