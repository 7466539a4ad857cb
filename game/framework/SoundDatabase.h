// Every audio clip under "Sound/" and the sound groups of the manifest, loaded at start-up (Database's
// Sound). SoundSystem draws a random clip of a random subgroup from it.
#pragma once

namespace grim {

// [placeholder] no clips or groups are loaded yet
class SoundDatabase {
public:
    void Initialize();
};

}  // namespace grim
