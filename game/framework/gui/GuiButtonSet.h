// A screen's named buttons with their answers: a tap's ray goes to the first enabled button it
// hits, in the order they were added, and the set tells where its live buttons are on screen for
// the app's report and scripted taps. Screens hold one through GuiScreen and add each button once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ray.h"

namespace grim {

class Camera;
class GuiButton;
class GuiComplexButton;
class JsonWriter;

class GuiButtonSet {
public:
    using Action = std::function<void()>;

    // The buttons are the screen's own and must outlive their entries (or be removed).
    void Add(std::string iName, GuiButton& iButton, Action iAction);
    void Add(std::string iName, GuiComplexButton& iButton, Action iAction);
    // Removes the named button; nothing for a name never added.
    void Remove(std::string_view iName);
    void Clear() { mEntries.clear(); }
    // The button of a name; null for a name never added.
    GuiButton* Find(std::string_view iName) const;
    size_t size() const { return mEntries.size(); }

    // Runs the action of the first enabled button the ray hits and returns true; false when none
    // is hit. Only one action runs, so an action that closes the screen ends the dispatch.
    bool Dispatch(const Ray& iRay) const;

    // Where the enabled buttons of active objects are drawn: their centres in pixels from the
    // bottom left of the screen, through iCamera, in the order they were added.
    struct Centre {
        std::string_view name;
        glm::vec2 pixels;
    };
    std::vector<Centre> PixelCentres(const Camera& iCamera) const;
    // Adds a button the set does not hold (a widget's own), when it is live as the set's are.
    static void AppendCentre(std::vector<Centre>& ioCentres, std::string_view iName, const GuiButton& iButton, const Camera& iCamera);
    // The centres as one JSON object of name: [x, y] (whole pixels).
    void WriteCentres(JsonWriter& ioWriter, const Camera& iCamera) const;
    static void WriteCentres(JsonWriter& ioWriter, const std::vector<Centre>& iCentres);

private:
    struct Entry {
        std::string name;
        GuiButton* button;
        Action action;
    };
    static bool IsLive(const GuiButton& iButton);

    std::vector<Entry> mEntries;
};

}  // namespace grim
