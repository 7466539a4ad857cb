// The blocks every screen is built from: icon buttons, textured planes, texts, the standard label
// button, the stretched frame, the full-screen dimmer, decorations from templates and the view's
// size, each made under a parent on the GUI layer. Popups, menu windows, run screens and widgets
// all build through these, so the screens only hold their layout.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/ResourceUtils.h"

namespace grim {

class Camera;
class GuiButton;
class GuiComplexButton;
class Mesh;
class MeshFilter;

namespace GuiBuilders {

// The local scale of a screen's ordinary text.
constexpr float DefaultTextScale = 0.0155f;
constexpr const char* BackplateTextureLocation = "Gui/Prorotype/Popup Gui/Popup Backpate";
constexpr const char* BackplateMeshLocation = "Gui/Prorotype/Popup Gui/Mesh/Popup Backplate Mesh";
constexpr const char* DimmerTextureLocation = "Gui/Prorotype/Menu Gui/AvatarSelectionTransparentBackground";

// An empty object under iParent (at its local origin; the scene root without one) on the GUI layer.
Ref<SceneObject> CreateObject(const Ref<SceneObject>& iParent, const std::string& iName);

// A square button with the default mesh under iParent, at its picture's proportions, iSize high. A
// missing picture is logged as iOwner + ": Unable to load Button texture at " + path and the button
// is built without it.
std::unique_ptr<GuiButton> LoadButton(const Ref<SceneObject>& iParent, float iSize, const std::string& iTextureLocation,
                                      const std::string& iOwner = "RunGui");

// A button drawn by the template at iTemplatePath, made under iParent on the GUI layer (see
// GuiButton::Adopt). A missing template is logged with its path and the button has no object.
std::unique_ptr<GuiButton> InstantiateButton(const Ref<SceneObject>& iParent, const std::string& iTemplatePath);

// A textured plane under iParent on the GUI layer, its local scale times iSize; an empty name is the
// parent's name, a blank and the texture's file name.
Ref<SceneObject> AssamblePlaneObject(const Ref<SceneObject>& iParent, float iSize, const std::string& iTextureLocation,
                                     const std::string& iName,
                                     ResourceUtils::MaterialType iMaterialType = ResourceUtils::MaterialType::GuiAlpha);

// A text under iParent on the GUI layer at a uniform local scale; an empty font path takes the
// default font (ResourceUtils::DefaultFontLocation). Empty (logged) when the font is missing.
Ref<TextMesh> CreateTextMesh(const Ref<SceneObject>& iParent, float iScale = DefaultTextScale,
                             const std::string& iFontLocation = {});

// The text's drawn width and height in world units; zero without one.
glm::vec2 RenderedSize(const Ref<TextMesh>& iText);
// Shrinks a text wider than iWidth to exactly that width; an empty text keeps its scale.
void FitTextToWidth(const Ref<TextMesh>& iText, float iWidth);

// The standard green button under iParent with one label, the localized text of iTextKey.
std::unique_ptr<GuiComplexButton> CreateLabelButton(const Ref<SceneObject>& iParent, const std::string& iTextKey);

// The stretched frame: an object under iParent with a mesh filter (no mesh until a layout sizes it)
// and the Gui material showing the frame texture (or iTextureLocation). outMeshFilter receives the filter.
Ref<SceneObject> CreateBackplate(const Ref<SceneObject>& iParent, const std::string& iName, Ref<MeshFilter>& outMeshFilter,
                                 const std::string& iTextureLocation = BackplateTextureLocation);
// The frame's mesh named iMeshName for a size, spanning x -W..0 and y -H..0 with unstretched corners
// at iScale; null after a logged error when the template is missing.
std::shared_ptr<Mesh> GenerateBackplateMesh(const glm::vec2& iSize, float iScale, const std::string& iMeshName);
// The pause screen's frame: the template's pieces at 0.6 of their size, stretched to span iSize
// centred on the origin; null after a logged error when the template is missing.
std::shared_ptr<Mesh> GenerateCentredBackplateMesh(const glm::vec2& iSize, const std::string& iMeshName);

// The full-screen dimmer: a plane named "Popup Background" under iParent at iScale with the shared
// transparent picture (or iTextureOverride), at the dimmer depth. FitDimmer then covers iCamera's view.
Ref<SceneObject> CreateDimmer(const Ref<SceneObject>& iParent, float iScale, const std::string& iTextureOverride = {});
// Scales the dimmer, a unit plane in its local x-z plane, to the view with 0.5 % to spare per side.
void FitDimmer(SceneObject& ioDimmer, const Camera& iCamera);

// A decoration made from the template at iTemplatePath under iParent, its whole hierarchy on the
// GUI layer; empty (logged by the template loader) when the template is missing.
Ref<SceneObject> InstantiateDecoration(const Ref<SceneObject>& iParent, const std::string& iTemplatePath);

// The world x and y distance between the camera's viewport corners (0, 0) and (1, 1).
glm::vec2 ViewSize(const Camera& iCamera);

// Closes a window, then runs the action. The action is taken first, since closing may delete the
// object that held it; running it last lets it open the next window.
void CloseThenRun(const std::function<void()>& iClose, std::function<void()> iAction);

}  // namespace GuiBuilders

}  // namespace grim
