/*
 * Turns the text of an input file into a list of events in file order, giving up at the first bad
 * line. Load reads the file and hands its text to Parse, which cuts each line into words, reads
 * the frame, looks the event up in a table and fills in the fields that event uses. Two values
 * carry over from line to line, the last frame and whether a touch is held, so a line can be wrong
 * because of the lines before it. A failed parse leaves the script empty, while a failed read
 * returns before Parse and leaves it as it was.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/core/RegularFile.h"

namespace grim {

namespace {

struct EventName {
    std::string_view name;
    InputScript::EventType type;
    size_t arguments;
};

// The count covers the words after the event's name. Parse indexes words[2] and words[3] relying
// on it, so it must match what the switch reads for that type.
constexpr EventName sEventNames[] = {
    {"key-down", InputScript::EventType::KeyDown, 1},       {"key-up", InputScript::EventType::KeyUp, 1},
    {"touch-began", InputScript::EventType::TouchBegan, 2}, {"touch-moved", InputScript::EventType::TouchMoved, 2},
    {"touch-ended", InputScript::EventType::TouchEnded, 2}, {"tilt", InputScript::EventType::Tilt, 1},
    {"back", InputScript::EventType::Back, 0},
};

// The words are views into the caller's buffer, so they hold only while that line is unchanged.
// Runs of blanks count as one separator and leave no empty words.
std::vector<std::string_view> Words(std::string_view iLine) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < iLine.size()) {
        while (at < iLine.size() && (iLine[at] == ' ' || iLine[at] == '\t')) ++at;
        const size_t start = at;
        while (at < iLine.size() && iLine[at] != ' ' && iLine[at] != '\t') ++at;
        if (at > start) words.push_back(iLine.substr(start, at - start));
    }
    return words;
}

// The whole word has to be used up, so "1.5x" fails; the finite check is needed because from_chars
// also accepts "inf" and "nan".
bool ReadFloat(std::string_view iWord, float& outValue) {
    const char* end = iWord.data() + iWord.size();
    auto [stop, error] = std::from_chars(iWord.data(), end, outValue);
    return error == std::errc() && stop == end && std::isfinite(outValue);
}

// "2.5" fails because parsing stops at the dot, and a number too large for 64 bits fails through
// the error code.
bool ReadFrame(std::string_view iWord, int64_t& outFrame) {
    const char* end = iWord.data() + iWord.size();
    auto [stop, error] = std::from_chars(iWord.data(), end, outFrame);
    return error == std::errc() && stop == end && outFrame >= 1;
}

}  // namespace

bool InputScript::Parse(const std::string& iText, InputScript& outScript, std::string& outError) {
    outScript.mEvents.clear();
    std::istringstream lines(iText);
    std::string line;
    int number = 0;
    // Starts at the lowest frame ReadFrame accepts, so the first event cannot fail the order
    // check.
    int64_t lastFrame = 1;
    bool touchHeld = false;
    // Captures by reference, so the message carries the line being read when it is called.
    auto fail = [&](const std::string& iWhy) {
        outError = "line " + std::to_string(number) + ": " + iWhy;
        outScript.mEvents.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::string_view text(line);
        if (const size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        // Words splits only at spaces and tabs, so with a CRLF ending "5 back" would otherwise
        // yield the unknown event "back\r".
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        const std::vector<std::string_view> words = Words(text);
        if (words.empty()) continue;

        Event event;
        if (!ReadFrame(words[0], event.frame)) return fail("the frame '" + std::string(words[0]) + "' is not a whole number from 1");
        // Equal frames pass, which lets several events share one frame. Replay walks the list with
        // a single forward index and depends on this order.
        if (event.frame < lastFrame) {
            return fail("frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(lastFrame));
        }
        lastFrame = event.frame;
        if (words.size() < 2) return fail("an event is missing after the frame");
        const EventName* found = nullptr;
        for (const EventName& candidate : sEventNames) {
            if (words[1] == candidate.name) found = &candidate;
        }
        if (!found) return fail("unknown event '" + std::string(words[1]) + "'");
        event.type = found->type;
        // At least two words are certain here, so the unsigned subtraction cannot wrap.
        if (words.size() - 2 != found->arguments) {
            return fail(std::string(found->name) + " takes " + std::to_string(found->arguments) + " argument(s)");
        }
        switch (event.type) {
            case EventType::KeyDown:
            case EventType::KeyUp: {
                const std::optional<KeyCode> key = KeyCodeFromName(words[2]);
                if (!key) return fail("unknown key '" + std::string(words[2]) + "'");
                event.key = *key;
                break;
            }
            case EventType::TouchBegan:
            case EventType::TouchMoved:
            case EventType::TouchEnded:
                if (!ReadFloat(words[2], event.position.x) || !ReadFloat(words[3], event.position.y)) {
                    return fail("the position '" + std::string(words[2]) + " " + std::string(words[3]) +
                                "' is not two numbers");
                }
                if (event.type == EventType::TouchBegan) {
                    if (touchHeld) return fail("touch-began while a touch is held");
                    touchHeld = true;
                } else {
                    if (!touchHeld) return fail(std::string(found->name) + " without a touch held");
                    // A move keeps the touch held and an end lets it go. A touch still held at the
                    // end of the file is accepted.
                    touchHeld = event.type == EventType::TouchMoved;
                }
                break;
            case EventType::Tilt:
                if (!ReadFloat(words[2], event.tilt)) return fail("the tilt '" + std::string(words[2]) + "' is not a number");
                break;
            case EventType::Back:
                break;
        }
        outScript.mEvents.push_back(event);
    }
    return true;
}

bool InputScript::Load(const std::string& iPath, InputScript& outScript, std::string& outError) {
    std::string text;
    if (!RegularFile::Read(iPath, RegularFile::MaxDataBytes, text, outError)) return false;
    return Parse(text, outScript, outError);
}

}  // namespace grim
