// A framed countdown showing hours, minutes and seconds, with an optional line of text above it
// (the free chest's recharge time). A plain object owning its root under the owner's root; the
// owner places, scales and shows it and sets the time each frame.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/Bounds.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"

namespace grim {

class MeshRenderer;

class GuiTimer {
public:
    static constexpr const char* FrameTextureLocation = "Gui/Prorotype/Buttons/Time_Frame";
    static constexpr int Layer = GuiSpace::Layer;

    explicit GuiTimer(const Ref<SceneObject>& iRoot);

    TimeSpan displayedTimeSpan() const { return mDisplayedTimeSpan; }
    // Whole hours (beyond 24 for longer spans, truncated toward zero), the minutes and the seconds
    // component, each at least two digits with its own sign (a negative span: 00:00:-01).
    void SetDisplayedTimeSpan(TimeSpan iTimeSpan);
    // An empty text moves the time back to the centre; the line above keeps its place.
    void SetSupplementaryText(const std::string& iText);
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    // The frame's world bounds; empty at the origin without a frame.
    Bounds bounds() const;
    void SetPosition(const glm::vec3& iPosition);
    void SetLocalPosition(const glm::vec3& iPosition);
    void SetScale(float iScale);

    const Ref<SceneObject>& root() const { return mRoot.get(); }

private:
    Ref<TextMesh> CreateText(float iScale);
    void UpdateLayout();

    OwnedSceneObject mRoot;
    Ref<SceneObject> mFrameBackplate;
    Ref<MeshRenderer> mFrameRenderer;
    Ref<TextMesh> mTextMesh;
    Ref<TextMesh> mSupplementaryTextMesh;
    bool mEnabled = true;
    TimeSpan mDisplayedTimeSpan;
    std::optional<std::string> mSupplementaryText;
};

}  // namespace grim
