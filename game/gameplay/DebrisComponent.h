// The loose pieces of an obstacle's model: when the obstacle breaks they are blown away from the
// runner, bounce once on the road and slide to rest; when its tile is placed again they are back in
// place and hidden. A plain object that each breakable obstacle owns and steps; the pieces never
// collide, the road surface is simulated here.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace grim {

class Obstacle;
class Rigidbody;
class SceneObject;
class Transform;

class DebrisComponent {
public:
    // A piece's local pose as the model holds it.
    struct OriginalPosition {
        glm::vec3 position{0.0f};
        // Euler degrees.
        glm::vec3 rotation{0.0f};

        static OriginalPosition Of(const Transform& iTransform);
        void Apply(Transform& ioTransform) const;
    };

    // A list of two-component vectors as stored data holds one; nothing in the game uses it.
    struct SerializableArray {
        std::vector<glm::vec2> array;

        // Out of range throws std::out_of_range.
        glm::vec2& operator[](size_t iIndex) { return array.at(iIndex); }
        const glm::vec2& operator[](size_t iIndex) const { return array.at(iIndex); }
    };

    // The explosion's radius, and its force before a random 0..29 is added.
    static constexpr float ExplosionRadius = 12.0f;
    static constexpr float ExplosionBaseForce = 60.0f;
    // The road surface lies this far above the tile.
    static constexpr float FloorHeight = 0.2f;

    explicit DebrisComponent(Obstacle& iStaticObstacle) : mParentObstacle(&iStaticObstacle) {}

    // The owner sets itself again each time it loads a model.
    void SetParentObstacle(Obstacle& iObstacle) { mParentObstacle = &iObstacle; }
    // The model's direct children named with "DynamicDebris" become the pieces; no model changes nothing.
    void LoadDebris(const SceneObject* iModel);
    // The road bounce, while pieces fly.
    void Update();
    void ProcessObstacleBreaking(float iExplosionUpwardsModifier);
    void Reset();

    const std::vector<Ref<SceneObject>>& dynamicDebrisParts() const { return mDynamicDebrisParts; }
    bool updatesRigidbodyBounce() const { return mUpdateRigidbodyBounce; }

private:
    Obstacle* mParentObstacle;
    std::vector<Ref<SceneObject>> mDynamicDebrisParts;
    std::vector<OriginalPosition> mDynamicDebrisOriginalPositions;
    // Parallel to the parts; empty where a piece has none.
    std::vector<Ref<Rigidbody>> mDynamicDebrisRigidbody;
    bool mUpdateRigidbodyBounce = false;
};

}  // namespace grim
