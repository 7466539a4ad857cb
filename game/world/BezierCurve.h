// A rail: a piecewise Bezier curve through its control points, answered at run time from a baked
// table of samples 0.025 apart, so the runner, the chased character and the pick-up designer can ask
// for the point and heading at an arc length. Baked while tile templates are prepared; read-only
// afterwards and shared by every pooled instance of its tile.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/world/BezierPoint.h"

namespace grim {

class BezierCurve : public ComponentOf<BezierCurve> {
public:
    static constexpr int Resolution = 50;
    static constexpr float LookUpTableDistanceStep = 0.025f;

    // One table entry: arc length from the start, the sample point in the tile's frame and the
    // heading of travel there in degrees.
    struct LengthSegment {
        LengthSegment() = default;
        LengthSegment(float iLength, const glm::vec3& iPosition, float iAngle) : length(iLength), position(iPosition), angle(iAngle) {}
        float length = 0.0f;
        glm::vec3 position{0.0f};
        float angle = 0.0f;
    };

    // The point and heading at an arc length, from the table; the zero vector and 0 (logged) when
    // the curve is not baked.
    glm::vec3 GetPointAtLength(float iLength, float& outAngle) const;
    // The point at a fraction of the whole curve, evaluated on the control points.
    glm::vec3 GetPointAt(float iTime) const;
    // An arc length near the point: one 0.05 step past the closest sample found walking forward.
    float GetClosestSegmentToPoint(const glm::vec3& iPoint) const;

    void BakeCurve();
    void BakeLength();
    std::vector<LengthSegment> BakeLengthLookUpTable(float iCurveLength) const;
    static float ApproximateLength(const BezierPoint* iP1, const BezierPoint* iP2, int iResolution);
    static glm::vec3 GetPoint(const BezierPoint* iP1, const BezierPoint* iP2, float iTime);
    static glm::vec3 GetCubicCurvePoint(const glm::vec3& iA, const glm::vec3& iB, const glm::vec3& iC, const glm::vec3& iD, float iTime);
    static glm::vec3 GetQuadraticCurvePoint(const glm::vec3& iA, const glm::vec3& iB, const glm::vec3& iC, float iTime);
    static glm::vec3 GetLinearPoint(const glm::vec3& iA, const glm::vec3& iB, float iTime);
    struct SegmentShape;

    void AddPoint(BezierPoint* iPoint);
    // A child object "Point <count>" at the position, with a point that joins this curve.
    BezierPoint& AddPointAt(const glm::vec3& iPosition);
    void RemovePoint(BezierPoint* iPoint);

    BezierPoint* operator[](size_t iIndex) const { return mCurvePoints[iIndex].get(); }
    size_t pointCount() const { return mCurvePoints.size(); }
    float length() const { return mLength; }
    bool baked() const { return mBaked; }
    const std::vector<LengthSegment>& lengthLookUpTable() const { return mLengthLookUpTable; }

    Color drawColor = Color(209.0f / 255.0f, 1.0f, 0.0f, 1.0f);

    void VisitFields(FieldVisitor& ioVisitor) override;

private:
    std::vector<Ref<BezierPoint>> mCurvePoints;
    float mLength = 0.0f;
    bool mBaked = false;
    std::vector<LengthSegment> mLengthLookUpTable;
};

}  // namespace grim
