/*
 * Keeps an ordered list of named button pointers with their actions, and walks it for taps,
 * lookups and screen positions. Dispatch depends on the order of adding: where buttons overlap,
 * the earlier entry wins. Positions pass from world bounds through the camera to pixels, then
 * optionally to JSON.
 */
#include "game/framework/gui/GuiButtonSet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiComplexButton.h"

namespace grim {

void GuiButtonSet::Add(std::string iName, GuiButton& iButton, Action iAction) {
    mEntries.push_back(Entry{std::move(iName), &iButton, std::move(iAction)});
}

void GuiButtonSet::Add(std::string iName, GuiComplexButton& iButton, Action iAction) {
    // Stores the inner button, so a tap is tested against its collider and not against the icons
    // or texts on it.
    Add(std::move(iName), iButton.button(), std::move(iAction));
}

void GuiButtonSet::Remove(std::string_view iName) {
    // Drops all entries with this name, whereas Find returns the first of them.
    std::erase_if(mEntries, [&](const Entry& iEntry) { return iEntry.name == iName; });
}

GuiButton* GuiButtonSet::Find(std::string_view iName) const {
    for (const Entry& entry : mEntries) {
        if (entry.name == iName) return entry.button;
    }
    return nullptr;
}

bool GuiButtonSet::Dispatch(const Ray& iRay) const {
    for (const Entry& entry : mEntries) {
        // Raycast rather than Hits, so the winning button plays its sound; later entries are not
        // tested.
        if (!entry.button->Raycast(iRay)) continue;
        // A copy: the action may close the screen and free the set with it.
        const Action action = entry.action;
        if (action) action();
        return true;
    }
    return false;
}

bool GuiButtonSet::IsLive(const GuiButton& iButton) {
    const SceneObject* object = iButton.gameObject().get();
    // The hierarchy check leaves out a button whose own flag is on but whose parent is hidden.
    return iButton.enabled() && object && object->activeInHierarchy();
}

std::vector<GuiButtonSet::Centre> GuiButtonSet::PixelCentres(const Camera& iCamera) const {
    std::vector<Centre> centres;
    // The names are views into the entries, so the result must be used before the set is changed
    // or freed.
    for (const Entry& entry : mEntries) AppendCentre(centres, entry.name, *entry.button, iCamera);
    return centres;
}

void GuiButtonSet::AppendCentre(std::vector<Centre>& ioCentres, std::string_view iName, const GuiButton& iButton, const Camera& iCamera) {
    if (!IsLive(iButton)) return;
    const glm::vec3 screen = iCamera.WorldToScreenPoint(iButton.bounds().center);
    ioCentres.push_back(Centre{iName, glm::vec2(screen)});
}

void GuiButtonSet::WriteCentres(JsonWriter& ioWriter, const Camera& iCamera) const { WriteCentres(ioWriter, PixelCentres(iCamera)); }

void GuiButtonSet::WriteCentres(JsonWriter& ioWriter, const std::vector<Centre>& iCentres) {
    ioWriter.BeginObject();
    for (const Centre& centre : iCentres) {
        ioWriter.Key(centre.name);
        ioWriter.BeginArray();
        // Rounds to the nearest pixel, halves away from zero: 10.5 becomes 11.
        ioWriter.Value(static_cast<int64_t>(std::lround(centre.pixels.x)));
        ioWriter.Value(static_cast<int64_t>(std::lround(centre.pixels.y)));
        ioWriter.EndArray();
    }
    ioWriter.EndObject();
}

}  // namespace grim
