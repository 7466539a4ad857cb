/*
 * Answers where a rail runs by turning each pair of neighbouring control points into a curve piece
 * and sampling the pieces into a table. BakeCurve sums the piece lengths into mLength and then
 * fills the table; GetPointAtLength searches that table and blends two entries, and
 * GetClosestSegmentToPoint walks along it. GetPointAt reads the control points directly, yet it
 * divides by mLength, so BakeLength has to run first. Adding or removing a point touches neither
 * the length nor the table, so the curve must be baked again for the change to show there.
 */
#include "game/world/BezierCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/world/BezierPoint.h"

namespace grim {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float ClosestSegmentStep = 0.05f;

// The heading from one sample to the next, in the rail convention (+x is 0, +z is 270).
float Heading(const glm::vec3& iPrevious, const glm::vec3& iPoint) {
    // Two equal points give atan2(0, 0) = 0 and so 180, a heading that says nothing of the
    // direction.
    return std::atan2(iPrevious.z - iPoint.z, iPrevious.x - iPoint.x) * 180.0f / (-Pi) + 180.0f;
}

// The difference b - a brought into (-180, 180], the shorter way round.
float ShorterDelta(float iFrom, float iTo) {
    const float difference = iTo - iFrom;
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it stays 340, which the next
    // line turns into -20.
    float delta = std::clamp(difference - std::floor(difference / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

}  // namespace

// A segment's control points in world space, read once for the many points taken along it.
struct BezierCurve::SegmentShape {
    glm::vec3 from;
    glm::vec3 outgoing;
    glm::vec3 incoming;
    glm::vec3 to;
    bool hasOutgoing = false;
    bool hasIncoming = false;

    SegmentShape(const BezierPoint& iP1, const BezierPoint& iP2)
        : from(iP1.position()),
          to(iP2.position()),
          hasOutgoing(!BezierPoint::IsAbsent(iP1.handle2())),
          hasIncoming(!BezierPoint::IsAbsent(iP2.handle1())) {
        // A handle is read only when present; an absent one leaves its vector unset, so PointAt
        // must test the flags before it uses either.
        if (hasOutgoing) outgoing = iP1.globalHandle2();
        if (hasIncoming) incoming = iP2.globalHandle1();
    }
    glm::vec3 PointAt(float iTime) const {
        if (hasOutgoing && hasIncoming) return GetCubicCurvePoint(from, outgoing, incoming, to, iTime);
        if (hasOutgoing) return GetQuadraticCurvePoint(from, outgoing, to, iTime);
        if (hasIncoming) return GetQuadraticCurvePoint(from, incoming, to, iTime);
        return GetLinearPoint(from, to, iTime);
    }
};

glm::vec3 BezierCurve::GetCubicCurvePoint(const glm::vec3& iA, const glm::vec3& iB, const glm::vec3& iC, const glm::vec3& iD, float iTime) {
    const float t = std::clamp(iTime, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return u * u * u * iA + 3.0f * u * u * t * iB + 3.0f * u * t * t * iC + t * t * t * iD;
}

glm::vec3 BezierCurve::GetQuadraticCurvePoint(const glm::vec3& iA, const glm::vec3& iB, const glm::vec3& iC, float iTime) {
    const float t = std::clamp(iTime, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return u * u * iA + 2.0f * u * t * iB + t * t * iC;
}

// Unlike the two curved forms this does not clamp, so a time of 1.5 lands half a length beyond iB.
glm::vec3 BezierCurve::GetLinearPoint(const glm::vec3& iA, const glm::vec3& iB, float iTime) { return iA + (iB - iA) * iTime; }

glm::vec3 BezierCurve::GetPoint(const BezierPoint* iP1, const BezierPoint* iP2, float iTime) {
    if (!iP1 || !iP2) return glm::vec3(0.0f);
    return SegmentShape(*iP1, *iP2).PointAt(iTime);
}

float BezierCurve::ApproximateLength(const BezierPoint* iP1, const BezierPoint* iP2, int iResolution) {
    if (iResolution + 1 <= 0) return 0.0f;
    if (!iP1 || !iP2) return iP1 ? glm::length(iP1->position()) : 0.0f;
    const SegmentShape shape(*iP1, *iP2);
    float total = 0.0f;
    glm::vec3 previous = iP1->position();
    // The first sample falls on the start and adds nothing, so a resolution of 10 measures 10
    // chords.
    for (int i = 0; i <= iResolution; ++i) {
        const glm::vec3 current = shape.PointAt(static_cast<float>(i) / static_cast<float>(iResolution));
        total += glm::length(current - previous);
        previous = current;
    }
    return total;
}

glm::vec3 BezierCurve::GetPointAt(float iTime) const {
    if (mCurvePoints.empty()) return glm::vec3(0.0f);
    if (iTime <= 0.0f) return mCurvePoints.front()->position();
    if (iTime >= 1.0f) return mCurvePoints.back()->position();
    float total = 0.0f;
    for (size_t i = 0; i + 1 < mCurvePoints.size(); ++i) {
        const BezierPoint* p1 = mCurvePoints[i].get();
        const BezierPoint* p2 = mCurvePoints[i + 1].get();
        const float fraction = ApproximateLength(p1, p2, 10) / mLength;
        // With shares of 0.25 and 0.75, a time of 0.4 falls in the second piece at (0.4 - 0.25) /
        // 0.75 = 0.2.
        if (total + fraction > iTime) return GetPoint(p1, p2, (iTime - total) / fraction);
        total += fraction;
    }
    return glm::vec3(0.0f);
}

void BezierCurve::BakeCurve() {
    BakeLength();
    mLengthLookUpTable = BakeLengthLookUpTable(mLength);
    mBaked = true;
}

void BezierCurve::BakeLength() {
    mLength = 0.0f;
    for (size_t i = 0; i + 1 < mCurvePoints.size(); ++i) {
        mLength += ApproximateLength(mCurvePoints[i].get(), mCurvePoints[i + 1].get(), Resolution);
    }
}

std::vector<BezierCurve::LengthSegment> BezierCurve::BakeLengthLookUpTable(float iCurveLength) const {
    std::vector<LengthSegment> table;
    // A length of 1.01 gives 40 entries; a curve shorter than one step gets an empty table, which
    // GetPointAtLength treats as not baked.
    const int count = static_cast<int>(std::floor(iCurveLength / LookUpTableDistanceStep));
    if (count <= 0) return table;
    table.reserve(static_cast<size_t>(count));
    // GetPointAt's segment fractions and their running sums, summed once in its order, so every
    // point is the one it gives; the times only grow, so the search goes on from the last segment.
    std::vector<float> starts;
    std::vector<float> fractions;
    std::vector<SegmentShape> shapes;
    float total = 0.0f;
    for (size_t i = 0; i + 1 < mCurvePoints.size(); ++i) {
        shapes.emplace_back(*mCurvePoints[i], *mCurvePoints[i + 1]);
        starts.push_back(total);
        fractions.push_back(ApproximateLength(mCurvePoints[i].get(), mCurvePoints[i + 1].get(), 10) / mLength);
        total += fractions.back();
    }
    size_t segment = 0;
    float lastTime = 0.0f;
    const auto pointAt = [&](float iTime) -> glm::vec3 {
        if (mCurvePoints.empty()) return glm::vec3(0.0f);
        if (iTime <= 0.0f) return mCurvePoints.front()->position();
        if (iTime >= 1.0f) return mCurvePoints.back()->position();
        if (iTime < lastTime) segment = 0;
        lastTime = iTime;
        for (; segment < fractions.size(); ++segment) {
            if (starts[segment] + fractions[segment] > iTime) {
                return shapes[segment].PointAt((iTime - starts[segment]) / fractions[segment]);
            }
        }
        return glm::vec3(0.0f);
    };
    glm::vec3 previous = pointAt(0.0f);
    float running = 0.0f;
    for (int i = 0; i < count; ++i) {
        float fraction = static_cast<float>(i) / static_cast<float>(count);
        if (i == 0) {
            // A time just above 0 gives the first entry a direction to take its heading from; at
            // exactly 0 the point would equal previous.
            fraction = 1e-5f;
        } else if (i == count - 1) {
            // The last entry is pulled to the end of the rail: with 40 entries, 39 / 40 would stop
            // at 0.975.
            fraction = 1.0f;
        }
        const glm::vec3 point = pointAt(fraction);
        const float angle = Heading(previous, point);
        running += glm::length(point - previous);
        table.emplace_back(running, point, angle);
        previous = point;
    }
    return table;
}

glm::vec3 BezierCurve::GetPointAtLength(float iLength, float& outAngle) const {
    if (!mBaked || mLengthLookUpTable.empty()) {
        Log::Error("Geting length position of non-baked curve.");
        outAngle = 0.0f;
        return glm::vec3(0.0f);
    }
    if (mLength < 0.0001f) Log::Error("Geting length position of non-baked curve. Length is undefinded");
    const std::vector<LengthSegment>& table = mLengthLookUpTable;
    if (iLength <= 0.0f) {
        outAngle = table.front().angle;
        return table.front().position;
    }
    // mLength and the table's running length are summed over different chords and can differ
    // slightly; the check for the last entry after the search covers a length that falls between
    // the two.
    if (iLength >= mLength) {
        outAngle = table.back().angle;
        return table.back().position;
    }
    // The last entry whose length is not above iLength.
    int lo = 0;
    int hi = static_cast<int>(table.size()) - 1;
    int found = -1;
    // With lengths 0.01, 0.025, 0.05 and 0.075 and iLength 0.06, the probes at 1 and 2 move found
    // to 2, and the probe at 3 ends the search.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (table[static_cast<size_t>(mid)].length <= iLength) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (found < 0) {
        outAngle = table.front().angle;
        return table.front().position;
    }
    if (found == static_cast<int>(table.size()) - 1) {
        outAngle = table.back().angle;
        return table.back().position;
    }
    const LengthSegment& a = table[static_cast<size_t>(found)];
    const LengthSegment& b = table[static_cast<size_t>(found) + 1];
    // The next entry is above iLength, so the divisor is positive; 0.06 between 0.05 and 0.075
    // gives 0.4.
    const float f = std::clamp((iLength - a.length) / (b.length - a.length), 0.0f, 1.0f);
    // Halfway from 350 to 10 this gives 360, not 180; the sum is not wrapped back, so it can pass
    // 360 or fall below 0.
    outAngle = a.angle + ShorterDelta(a.angle, b.angle) * f;
    return a.position + (b.position - a.position) * f;
}

float BezierCurve::GetClosestSegmentToPoint(const glm::vec3& iPoint) const {
    if (mLength <= 0.0f) return 0.0f;
    float best = 1000000.0f;
    for (float length = 0.0f;; length += ClosestSegmentStep) {
        // The end of the rail stops the walk, so the result can exceed mLength by less than one
        // step.
        if (length >= mLength) return length;
        float angle = 0.0f;
        const glm::vec3 offset = GetPointAtLength(length, angle) - iPoint;
        const float distance = glm::dot(offset, offset);
        // The walk ends at the first sample that is no nearer: squared distances of 4, 1 and 2
        // return 0.1, and a closer stretch further on is not looked for.
        if (distance >= best) return length;
        best = distance;
    }
}

void BezierCurve::AddPoint(BezierPoint* iPoint) { mCurvePoints.emplace_back(iPoint); }

BezierPoint& BezierCurve::AddPointAt(const glm::vec3& iPosition) {
    const std::string name = "Point " + std::to_string(mCurvePoints.size());
    SceneObject* object = nullptr;
    if (Scene* scene = sceneObject().scene()) {
        object = scene->CreateObject(name, &transform()).get();
    } else {
        object = &sceneObject().CreateInertChild(name);
    }
    object->transform().SetPosition(iPosition);
    Ref<BezierPoint> point = object->AddComponent<BezierPoint>();
    // SetCurve itself calls AddPoint, so adding the point here as well would list it twice.
    point->SetCurve(this);
    return *point;
}

// A point not in the list is ignored, and a removed point keeps its own link to the curve.
void BezierCurve::RemovePoint(BezierPoint* iPoint) {
    const auto found = std::find_if(mCurvePoints.begin(), mCurvePoints.end(), [iPoint](const Ref<BezierPoint>& iHeld) { return iHeld.get() == iPoint; });
    if (found != mCurvePoints.end()) mCurvePoints.erase(found);
}

void BezierCurve::VisitFields(FieldVisitor& ioVisitor) {
    // The length, the baked flag and the table are not visited, so they come only from baking.
    ioVisitor.Field("drawColor", drawColor);
    ioVisitor.Field("mCurvePoints", mCurvePoints);
}

}  // namespace grim
