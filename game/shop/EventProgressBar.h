// The timed event's horizontal progress bar: the fill of all players together with the player's own
// share drawn as its last part, the milestone reward icons along it and the target value at its end.
// A plain object under a parent the user gives; the user sets both contributions, then calls Update.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Mesh.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/TextMeshShadow.h"

namespace grim {

class EventProgressBar {
public:
    static constexpr const char* BackplateTextureLocation = "Gui/Prorotype/Shop Gui/ShopItem Pack New Backplate";
    static constexpr const char* BarFrameTextureLocation = "Gui/Prorotype/Event Gui/BarBorder";
    static constexpr const char* GlobalBarTextureLocation = "Gui/Prorotype/Event Gui/BarFill";
    static constexpr const char* LocalBarTextureLocation = "Gui/Prorotype/Event Gui/BarContribution";
    // What the frame's width exceeds the fills' by.
    static constexpr float FrameMargin = 0.084f;
    static constexpr float FrameHeight = 0.23f;

    // A reward along the bar: its icon, the fraction of the target at which it becomes available,
    // and the fraction of the inner width at which its icon sits.
    struct MileStone {
        MileStone(std::string iTextureLocation, float iAvailabilityPoint, float iMilestonePoint)
            : textureLocation(std::move(iTextureLocation)), availabilityPoint(iAvailabilityPoint), milestonePoint(iMilestonePoint) {}
        std::string textureLocation;
        float availabilityPoint;
        float milestonePoint;
    };

    // A milestone's icon on the bar, drawn in colour or grey through its material's "_Lerp".
    class MileStoneElement {
    public:
        // The icon's scale factor.
        static constexpr float Size = 0.16f;

        MileStoneElement(const Ref<SceneObject>& iRoot, const MileStone& iMileStone);

        // The icon's rendered world bounds.
        Bounds bounds() const;
        glm::vec3 localPosition() const;
        void SetLocalPosition(const glm::vec3& iPosition);
        // 1 when true, 0 when false.
        void SetDrawAsAvailable(bool iAvailable);
        float grayScale() const { return mGrayScale; }
        // Writes "_Lerp" only when the value changes.
        void SetGrayScale(float iValue);
        float availabilityPoint() const { return mAvailabilityPoint; }
        void SetAvailabilityPoint(float iPoint) { mAvailabilityPoint = iPoint; }
        float milestonePoint() const { return mMilestonePoint; }
        const Ref<SceneObject>& icon() const { return mIcon; }

    private:
        Ref<SceneObject> mIcon;
        Ref<MeshRenderer> mRenderer;
        // No value a caller writes, so the first one reaches the material.
        float mGrayScale = -1.0f;
        float mMilestonePoint;
        float mAvailabilityPoint;
    };

    // iWidth is the frame's; iMaxValue the target shown at the end.
    EventProgressBar(const Ref<SceneObject>& iRoot, float iWidth, int iMaxValue, const std::vector<MileStone>& iMileStones);
    EventProgressBar(const EventProgressBar&) = delete;
    EventProgressBar& operator=(const EventProgressBar&) = delete;

    // Lays the fills, icons and target out from the two contributions (the time is not read).
    void Update(float iDeltaTime);
    // The fraction of the inner width filled for a global contribution (of the target).
    float FillFraction(float iGlobalContribution) const;

    // Both fractions of the target; the local one is the player's share of the global fill.
    float globalContribution() const { return mGlobalContribution; }
    void SetGlobalContribution(float iValue) { mGlobalContribution = iValue; }
    float localContribution() const { return mLocalContribution; }
    void SetLocalContribution(float iValue) { mLocalContribution = iValue; }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);

    // The frame's mesh iWidth by iHeight, its corners unstretched; null after a logged error when
    // the template is missing.
    static std::shared_ptr<Mesh> GenerateBackplateMesh(float iWidth, float iHeight);

    float innerWidth() const { return mWidth - FrameMargin; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& barFrame() const { return mBarFrame; }
    const Ref<MeshFilter>& barFrameFilter() const { return mBarFrameFilter; }
    const Ref<SceneObject>& globalBar() const { return mGlobalBar; }
    const Ref<SceneObject>& localBar() const { return mLocalBar; }
    const std::vector<MileStoneElement>& mileStoneElements() const { return mMileStoneElements; }
    const std::vector<Ref<SceneObject>>& backplates() const { return mBackplates; }
    TextMeshShadow* maxValueText() const { return mMaxValueTM.get(); }

private:
    void CreateBarFrame(const std::string& iTextureLocation);
    Ref<SceneObject> CreateBar(const std::string& iTextureLocation);
    void BuildBackplate();

    float mWidth;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mBarFrame;
    Ref<MeshFilter> mBarFrameFilter;
    Ref<SceneObject> mGlobalBar;
    Ref<SceneObject> mLocalBar;
    std::vector<MileStoneElement> mMileStoneElements;
    std::vector<Ref<SceneObject>> mBackplates;
    std::unique_ptr<TextMeshShadow> mMaxValueTM;
    float mGlobalContribution = 0.0f;
    float mLocalContribution = 0.0f;
};

}  // namespace grim
