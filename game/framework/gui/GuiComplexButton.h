// The game's standard action button: a stretched backplate (a GuiButton) carrying a centred row of
// icons and texts, laid out left to right with even margins and shrunk to fit when too wide. Screens
// and popups describe the row with construction elements and hit-test the backplate with a camera
// ray; to change the row they destroy the button and build another. Built in two steps (the
// factories) so a subclass's own layout runs once the whole button exists.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/ButtonConstructionElement.h"
#include "game/framework/gui/ButtonTexture.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/IPositionable.h"
#include "game/framework/gui/IScalable.h"
#include "game/framework/gui/IconElement.h"
#include "game/framework/gui/TextElement.h"
#include "game/framework/gui/TextMeshShadow.h"

namespace grim {

class GuiComplexButton : public IPositionable, public IScalable {
public:
    using Elements = std::vector<std::shared_ptr<ButtonConstructionElement>>;

    static constexpr float DefaultSpaceWidth = 0.012f;
    static constexpr float DefaultSize = 0.14f;

    // One built element of the row.
    class InstanceElement {
    public:
        virtual ~InstanceElement() = default;
        // The local position in the button's root, adjustments included.
        virtual glm::vec3 adjustedLocalPosition() const = 0;
        virtual void SetAdjustedLocalPosition(const glm::vec3& iPosition) = 0;
        virtual bool isRescaleAllowed() const = 0;
        virtual float scale() const = 0;
        virtual void SetScale(float iScale) = 0;
        // World space.
        virtual Bounds bounds() const = 0;
        // 1 on a button without the alpha shader.
        virtual float transparency() const = 0;
        virtual void SetTransparency(float iTransparency) = 0;

        // An icon or a text under iRoot, or none for any other kind of description.
        static std::unique_ptr<InstanceElement> Create(const Ref<SceneObject>& iRoot,
                                                       const std::shared_ptr<ButtonConstructionElement>& iElement,
                                                       bool iUseAlphaShader);
    };

    class IconInstance : public InstanceElement {
    public:
        IconInstance(const Ref<SceneObject>& iRoot, std::shared_ptr<IconElement> iElement, bool iUseAlphaShader);
        glm::vec3 adjustedLocalPosition() const override;
        void SetAdjustedLocalPosition(const glm::vec3& iPosition) override;
        bool isRescaleAllowed() const override { return mElement->allowRescale(); }
        float scale() const override { return mScale; }
        void SetScale(float iScale) override;
        Bounds bounds() const override;
        float transparency() const override { return mUseAlphaShader ? mTransparency : 1.0f; }
        void SetTransparency(float iTransparency) override;

    private:
        std::shared_ptr<IconElement> mElement;
        bool mUseAlphaShader;
        OwnedSceneObject mIcon;
        Ref<MeshRenderer> mIconRenderer;
        glm::vec3 mOriginalScale{1.0f};
        float mScale = 1.0f;
        // No value a caller passes, so the first assignment reaches the material.
        float mTransparency = -1.0f;
    };

    class TextInstance : public InstanceElement {
    public:
        static constexpr const char* FontLocation = "Gui/Font/GOTHICB HiRes";
        // Lifts the text to the optical centre of the backplate.
        static constexpr glm::vec3 BaseAdjustment{0.0f, 0.005f, 0.0f};

        TextInstance(const Ref<SceneObject>& iRoot, std::shared_ptr<TextElement> iElement, bool iUseAlphaShader);
        glm::vec3 adjustedLocalPosition() const override { return mTextMesh->localPosition(); }
        void SetAdjustedLocalPosition(const glm::vec3& iPosition) override;
        bool isRescaleAllowed() const override { return mElement->allowRescale(); }
        float scale() const override { return mScale; }
        void SetScale(float iScale) override;
        Bounds bounds() const override { return mTextMesh->bounds(); }
        float transparency() const override { return mUseAlphaShader ? mTransparency : 1.0f; }
        void SetTransparency(float iTransparency) override;

    private:
        std::shared_ptr<TextElement> mElement;
        bool mUseAlphaShader;
        std::unique_ptr<TextMeshShadow> mTextMesh;
        float mScale = 1.0f;
        float mTransparency = 1.0f;
    };

    // Size DefaultSize, opaque.
    static std::unique_ptr<GuiComplexButton> Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType,
                                                    const Elements& iElements, float iSpacing);
    // Opaque.
    static std::unique_ptr<GuiComplexButton> Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType, float iSize,
                                                    const Elements& iElements, float iSpacing);
    // With the alpha shader the icons draw translucent and `transparency` may change.
    static std::unique_ptr<GuiComplexButton> Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType, float iSize,
                                                    bool iUseAlphaShader, const Elements& iElements, float iSpacing);

    // "Gui/Prorotype/Buttons/Button_New_" + the member name; throws ArgumentOutOfRangeError naming
    // "iTextureType" for a value outside the enumeration.
    static std::string GetTextureLocation(ButtonTexture iTextureType);

    ~GuiComplexButton() override = default;
    GuiComplexButton(const GuiComplexButton&) = delete;
    GuiComplexButton& operator=(const GuiComplexButton&) = delete;

    // World space, on the root.
    glm::vec3 position() const override;
    void SetPosition(const glm::vec3& iPosition) override;
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    // The root's local scale.
    glm::vec3 scale() const override;
    void SetScale(const glm::vec3& iScale) override;
    // The backplate's world bounds.
    Bounds bounds() const { return mButton->bounds(); }
    bool enabled() const { return mEnabled; }
    // Shows or hides the backplate and the row together, only on a change.
    void SetEnabled(bool iEnabled);
    float transparency() const { return mTransparency; }
    // Only with the alpha shader: the backplate and every element, clamped to 0..1, on a change.
    void SetTransparency(float iTransparency);
    float buttonTransparency() const { return mButtonTransparency; }
    // The backplate's "_Alpha", clamped to 0..1, on a change; opaque buttons too.
    void SetButtonTransparency(float iTransparency);
    void SetSoundClipOnRaycast(const std::string& iSoundGroup) { mButton->SetSoundClipOnRaycast(iSoundGroup); }
    // Only the backplate is hit-tested; a hit plays its sound.
    bool Raycast(const Ray& iRay) const { return mButton->Raycast(iRay); }
    bool Hits(const Ray& iRay) const { return mButton->Hits(iRay); }
    // Destroys the root with the backplate and the row.
    void Destroy();

    // Lays the row out across the backplate (widths measured in world units, so the button's
    // parents are expected unscaled when it runs).
    virtual void CalculateElementPositions();

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    GuiButton& button() const { return *mButton; }
    const std::vector<std::unique_ptr<InstanceElement>>& instanceElements() const { return mInstanceElements; }

protected:
    // Only Construct makes one, so a button is never left half built.
    class ConstructionKey {
        friend class GuiComplexButton;
        ConstructionKey() = default;
    };

public:
    // The first step: root, backplate and elements; Construct then calls CompleteConstruction.
    GuiComplexButton(ConstructionKey, const Ref<SceneObject>& iRoot, ButtonTexture iTextureType, float iSize,
                     bool iUseAlphaShader, const Elements& iElements, float iSpacing);

protected:
    // Builds a complex button or a subclass in one call: T's constructor takes the key first, then
    // iArguments; the second step runs once T is whole.
    template <typename T, typename... A>
    static std::unique_ptr<T> Construct(A&&... iArguments) {
        std::unique_ptr<T> button(new T(ConstructionKey{}, std::forward<A>(iArguments)...));
        static_cast<GuiComplexButton&>(*button).CompleteConstruction();
        return button;
    }
    // The second step, with every override in place: the first layout.
    virtual void CompleteConstruction();

    bool mUseAlphaShader;
    float mSpaceWidth = DefaultSpaceWidth;
    OwnedSceneObject mRoot;
    std::unique_ptr<GuiButton> mButton;
    std::vector<std::unique_ptr<InstanceElement>> mInstanceElements;
    bool mEnabled = true;
    float mButtonTransparency = 1.0f;
    float mTransparency = 1.0f;
};

}  // namespace grim
