/*
 * Draws a contribution bar with milestones, using planes under one root whose positions and scales
 * Update rewrites. The constructor creates the parts, then runs Update once so that the bar is
 * laid out from the start. Update turns the global contribution into a filled length through
 * FillFraction and splits that length between two fills by the local contribution. A milestone
 * point places its icon along the bar, while its availability point is the contribution at which
 * the fill reaches that icon.
 */
#include "game/shop/EventProgressBar.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Color.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {
// Fills, backplates and icons are planes in their local x-z plane: z is their height on screen.
constexpr float PlaneHeight = 0.08f;
}  // namespace

// mRenderer is fetched from mIcon, and members are initialised in declaration order, so mIcon must
// stay declared before mRenderer.
EventProgressBar::MileStoneElement::MileStoneElement(const Ref<SceneObject>& iRoot, const MileStone& iMileStone)
    : mIcon(GuiBuilders::AssamblePlaneObject(iRoot, Size, iMileStone.textureLocation, "Mile Stone Element",
                                             ResourceUtils::MaterialType::GuiGrayScale)),
      mRenderer(mIcon->GetComponent<MeshRenderer>()),
      mMilestonePoint(iMileStone.milestonePoint),
      mAvailabilityPoint(iMileStone.availabilityPoint) {}

Bounds EventProgressBar::MileStoneElement::bounds() const {
    MeshRenderer* renderer = mRenderer.get();
    return renderer ? renderer->bounds() : Bounds();
}

glm::vec3 EventProgressBar::MileStoneElement::localPosition() const { return mIcon->transform().localPosition(); }

void EventProgressBar::MileStoneElement::SetLocalPosition(const glm::vec3& iPosition) { mIcon->transform().SetLocalPosition(iPosition); }

void EventProgressBar::MileStoneElement::SetDrawAsAvailable(bool iAvailable) { SetGrayScale(iAvailable ? 1.0f : 0.0f); }

void EventProgressBar::MileStoneElement::SetGrayScale(float iValue) {
    // Update calls this for each milestone, so an unchanged value stops here before the material
    // is touched. The value is remembered even when there is no renderer to apply it to.
    if (iValue == mGrayScale) return;
    mGrayScale = iValue;
    MeshRenderer* renderer = mRenderer.get();
    if (!renderer) return;
    static const int LerpId = ShaderProperty::ToId("_Lerp");
    if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(LerpId, iValue);
}

EventProgressBar::EventProgressBar(const Ref<SceneObject>& iRoot, float iWidth, int iMaxValue, const std::vector<MileStone>& iMileStones)
    : mWidth(iWidth), mRoot(GuiBuilders::CreateObject(iRoot, "Progress Bar")) {
    const Ref<SceneObject>& root = mRoot.get();
    CreateBarFrame(BarFrameTextureLocation);

    mMaxValueTM = std::make_unique<TextMeshShadow>();
    mMaxValueTM->SetLayer(GuiSpace::Layer);
    mMaxValueTM->SetParent(root);
    mMaxValueTM->SetAnchor(TextAnchor::MiddleRight);
    mMaxValueTM->SetLocalScale(mMaxValueTM->localScale() * 0.015f);
    mMaxValueTM->SetColor(Color::FromBytes(143, 229, 3, 255));
    std::string target = NumberFormat::Grouped(iMaxValue, ' ');
    target.append(" ");
    mMaxValueTM->SetText(target);

    mGlobalBar = CreateBar(GlobalBarTextureLocation);
    mLocalBar = CreateBar(LocalBarTextureLocation);
    mMileStoneElements.reserve(iMileStones.size());
    for (const MileStone& mileStone : iMileStones) mMileStoneElements.emplace_back(root, mileStone);
    // Cuts its plates at the milestone points, so it must run after the elements are added.
    BuildBackplate();
    Update(0.0f);
}

void EventProgressBar::CreateBarFrame(const std::string& iTextureLocation) {
    mBarFrame = GuiBuilders::CreateBackplate(mRoot.get(), "Item Backplate", mBarFrameFilter, iTextureLocation);
    if (std::shared_ptr<Mesh> mesh = GenerateBackplateMesh(mWidth, FrameHeight)) mBarFrameFilter->SetMesh(std::move(mesh));
}

Ref<SceneObject> EventProgressBar::CreateBar(const std::string& iTextureLocation) {
    return GuiBuilders::AssamblePlaneObject(mRoot.get(), 1.0f, iTextureLocation, "Bar", ResourceUtils::MaterialType::Gui);
}

void EventProgressBar::BuildBackplate() {
    const float inner = innerWidth();
    auto add = [this](const glm::vec3& iLocalPosition, float iLength) {
        Ref<SceneObject> backplate =
            GuiBuilders::AssamblePlaneObject(mRoot.get(), 1.0f, BackplateTextureLocation, "Backplate", ResourceUtils::MaterialType::Gui);
        backplate->transform().SetLocalPosition(iLocalPosition);
        backplate->transform().SetLocalScale({iLength, 1.0f, PlaneHeight});
        mBackplates.push_back(backplate);
    };
    if (mMileStoneElements.empty()) {
        add(glm::vec3(0.0f), inner);
        return;
    }
    float previous = 0.0f;
    for (const MileStoneElement& element : mMileStoneElements) {
        // Each plate spans from the previous milestone point to this one, so the points must
        // ascend. With an inner width of 1.0 and points 0.5 and 0.8, the plates are 0.5 long
        // centred at -0.25 and 0.3 long centred at 0.15.
        const float length = inner * (element.milestonePoint() - previous);
        add({inner * previous - inner / 2.0f + length / 2.0f, 0.0f, 0.0f}, length);
        previous = element.milestonePoint();
    }
}

std::shared_ptr<Mesh> EventProgressBar::GenerateBackplateMesh(float iWidth, float iHeight) {
    const std::shared_ptr<Mesh> source = ResourceUtils::LoadMesh(GuiBuilders::BackplateMeshLocation);
    if (!source) {
        Log::Error(std::string("Gui Popup Screen: Unable to load Mesh at ") + GuiBuilders::BackplateMeshLocation);
        return nullptr;
    }
    const glm::vec3 size = source->bounds().size();
    const glm::vec2 stretch(iWidth - size.x, iHeight - size.y);
    const std::vector<Color>& colors = source->colors();
    std::vector<glm::vec3> vertices = source->vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        glm::vec3& vertex = vertices[i];
        // After the 0.75 scaling, marked and unmarked vertices shift in opposite directions, so
        // the added size falls between them and the corners keep their shape. For a template 0.2
        // wide and iWidth 1.0 the stretch is 0.8: unmarked vertices move by 0.4 in x, red ones by
        // -0.4.
        vertex = 0.75f * vertex - glm::vec3(size.x / 2.0f, size.y / 2.0f, 0.0f);
        // The template marks its left column red and its bottom row green: those stretch.
        if (i < colors.size() && colors[i].r > 0.99f) vertex.x -= stretch.x;
        if (i < colors.size() && colors[i].g > 0.99f) vertex.y -= stretch.y;
        vertex += glm::vec3(iWidth / 2.0f, iHeight / 2.0f, 0.0f);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Shop Item Backpalte Mesh");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(source->triangles());
    mesh->SetUv(0, source->uv(0));
    return mesh;
}

float EventProgressBar::FillFraction(float iGlobalContribution) const {
    const float g = iGlobalContribution;
    if (g >= 1.0f) return 1.0f;
    if (g <= 0.0f) return 0.0f;
    // Where the last milestone's availability point falls short of g, the fill runs on from it
    // to the full bar (from the start without milestones), instead of dropping back to nothing.
    float fromAvailability = 0.0f;
    float fromMilestone = 0.0f;
    for (size_t i = 0; i < mMileStoneElements.size(); ++i) {
        const MileStoneElement& element = mMileStoneElements[i];
        const float a = element.availabilityPoint();
        const float m = element.milestonePoint();
        // The first point at or above g ends the segment, so availability points must ascend. The
        // previous point was below g, which keeps the divisor above zero. With availability 0.2
        // and 0.6 at milestones 0.5 and 0.8, g 0.1 gives 0.25 and g 0.4 gives 0.5 + 0.5 * 0.3 =
        // 0.65.
        if (a >= g) {
            const float p = i == 0 ? g / a * m : fromMilestone + (g - fromAvailability) / (a - fromAvailability) * (m - fromMilestone);
            return std::clamp(p, 0.0f, 1.0f);
        }
        fromAvailability = a;
        fromMilestone = m;
    }
    // Here fromAvailability is below g and g is below 1, so the divisor is positive. Continuing
    // the example, g 0.8 gives 0.8 + 0.5 * 0.2 = 0.9.
    const float p = fromMilestone + (g - fromAvailability) / (1.0f - fromAvailability) * (1.0f - fromMilestone);
    return std::clamp(p, 0.0f, 1.0f);
}

void EventProgressBar::Update(float) {
    const float inner = innerWidth();
    const float p = FillFraction(mGlobalContribution);
    const float l = std::clamp(mLocalContribution, 0.0f, 1.0f);
    // The local fill is a share of the filled length, not an addition to it. With inner 1.0, p 0.6
    // and l 0.25, the global fill is 0.45 long from -0.5 to -0.05 and the local one 0.15 long,
    // ending at 0.1.
    const float localLength = inner * p * l;
    const float globalLength = inner * p - localLength;
    mGlobalBar->transform().SetLocalScale({globalLength, 1.0f, PlaneHeight});
    mGlobalBar->transform().SetLocalPosition({-inner / 2.0f + globalLength / 2.0f, 0.0f, -0.05f});
    mLocalBar->transform().SetLocalScale({localLength, 1.0f, PlaneHeight});
    mLocalBar->transform().SetLocalPosition({-inner / 2.0f + globalLength + localLength / 2.0f, 0.0f, -0.05f});
    mBarFrame->transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    for (MileStoneElement& element : mMileStoneElements) {
        // Lifts the icon by half its height plus 0.05: a half height of 0.06 puts its centre at
        // 0.11.
        element.SetLocalPosition({-inner / 2.0f + inner * element.milestonePoint(), element.bounds().extents.y + 0.05f, -0.15f});
        // Equality still counts as available: a point of 0.5 keeps that look at a contribution of
        // 0.5 and loses it just above.
        element.SetDrawAsAvailable(element.availabilityPoint() >= mGlobalContribution);
    }
    mMaxValueTM->SetLocalPosition({inner / 2.0f, 0.0014f, -0.1f});
}

glm::vec3 EventProgressBar::position() const { return mRoot->transform().position(); }

// Every part hangs under the root, so moving it needs no new Update.
void EventProgressBar::SetPosition(const glm::vec3& iPosition) { mRoot->transform().SetPosition(iPosition); }

glm::vec3 EventProgressBar::localPosition() const { return mRoot->transform().localPosition(); }

void EventProgressBar::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }

}  // namespace grim
