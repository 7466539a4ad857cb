// One set of interchangeable clips inside a sound group ("Wood" of the obstacle break): playing it
// draws one of its clip names at random. Read from the sound manifest; SoundDatabase keeps it.
#pragma once

#include <string>
#include <vector>

namespace grim {

class AudioSubGroup {
public:
    std::string name;
    std::vector<std::string> clipNames;
};

}  // namespace grim
