// An input file read into events: one event per line, "FRAME EVENT ARGS", frames counted from 1 and
// never decreasing; "#" starts a comment and blank lines are skipped. Events: key-down KEY, key-up
// KEY, touch-began X Y, touch-moved X Y, touch-ended X Y (pixels from the bottom left), tilt X (the
// accelerometer's x) and back (Escape pressed and released). A touch moves or ends only while one is
// held, and begins only while none is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace grim {

class InputScript {
public:
    enum class EventType { KeyDown, KeyUp, TouchBegan, TouchMoved, TouchEnded, Tilt, Back };
    struct Event {
        int64_t frame = 1;
        EventType type = EventType::Back;
        KeyCode key = KeyCode::Escape;
        glm::vec2 position{0.0f};
        float tilt = 0.0f;
    };

    // False with outError "line N: ..." at the first line that cannot be read.
    static bool Parse(const std::string& iText, InputScript& outScript, std::string& outError);
    // As Parse, reading the file; a file that cannot be read, is not a regular file or holds more
    // than RegularFile::MaxDataBytes is an error too.
    static bool Load(const std::string& iPath, InputScript& outScript, std::string& outError);

    const std::vector<Event>& events() const { return mEvents; }

private:
    std::vector<Event> mEvents;
};

}  // namespace grim
