/*
 * Simulates a particle emitter on the CPU. Play resets the clock and raises two flags; from then
 * on Step ages, removes, moves and tints the existing particles, then hands the elapsed slice of
 * the cycle to EmitBetween, which turns bursts and rate into counts for Emit. The emitting flag
 * gates new particles, while the playing flag lasts until the list is empty, unless Stop lowers
 * both at once. Step is driven by the animation system, whose list the component joins when
 * enabled and leaves when disabled.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

namespace {

constexpr glm::vec3 Gravity{0.0f, -9.81f, 0.0f};
// A cycle far shorter than a frame would otherwise loop without end in one step.
constexpr int MaximumCyclesPerStep = 1000;
// Absorbs the rounding of frame times summed over a cycle.
constexpr float RateSlack = 1e-4f;
// A cycle of no length still fires its bursts at 0 once.
constexpr float ShortestCycle = 1e-4f;

// A range whose maximum is not above its minimum gives the minimum and draws no random number, so
// (2, 2) gives 2 and (3, 1) gives 3.
float Draw(const glm::vec2& iRange) {
    return iRange.x < iRange.y ? Random::Shared().Range(iRange.x, iRange.y) : iRange.x;
}

// A uniform height and a uniform angle cover the sphere's surface evenly, because bands of equal
// height have equal area. The ring is the circle's radius at that height: z = 0.6 gives 0.8. The
// clamp keeps rounding from putting a negative number under the root.
glm::vec3 RandomDirection() {
    const float z = Random::Shared().Range(-1.0f, 1.0f);
    const float azimuth = Random::Shared().Range(0.0f, glm::two_pi<float>());
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(azimuth), ring * std::sin(azimuth), z};
}

float CurveFactor(const AnimationCurve& iCurve, float iLife) {
    return iCurve.length() == 0 ? 1.0f : iCurve.Evaluate(iLife);
}

}  // namespace

// The membership starts empty as well, so the copy joins the animation system through its own
// OnEnable.
ParticleSystem::ParticleSystem(const ParticleSystem& iOther)
    : ComponentOf<ParticleSystem>(iOther), mSettings(iOther.mSettings), mMaterial(iOther.mMaterial) {}

template <typename Action>
void ParticleSystem::ForEach(bool iWithChildren, Action iAction) {
    // Alone it looks nothing up, so an owner that keeps its systems can play them without allocating.
    if (!iWithChildren || !HasSceneObject()) {
        iAction(*this);
        return;
    }
    for (Ref<ParticleSystem>& system : sceneObject().GetComponentsInChildren<ParticleSystem>(true)) iAction(*system);
}

void ParticleSystem::Play(bool iWithChildren) {
    ForEach(iWithChildren, [](ParticleSystem& ioSystem) {
        // A running system keeps its clock. After Stop the flag is down, so Play starts again at
        // time 0 while particles still alive from the earlier run stay in the list.
        if (ioSystem.mPlaying) return;
        // Room for the limit at once, so a larger burst later never grows the list mid-run.
        ioSystem.mParticles.reserve(static_cast<size_t>(std::max(ioSystem.mSettings.maxParticles, 0)));
        ioSystem.mPlaying = true;
        ioSystem.mEmitting = true;
        ioSystem.mTime = 0.0f;
    });
}

void ParticleSystem::Stop(bool iWithChildren) {
    ForEach(iWithChildren, [](ParticleSystem& ioSystem) {
        // The particle list is left alone, so IsAlive can stay true after this until Step has aged
        // the last one out.
        ioSystem.mPlaying = false;
        ioSystem.mEmitting = false;
    });
}

void ParticleSystem::Clear(bool iWithChildren) {
    ForEach(iWithChildren, [](ParticleSystem& ioSystem) { ioSystem.mParticles.clear(); });
}

bool ParticleSystem::IsAlive(bool iWithChildren) const {
    auto alive = [](const ParticleSystem& iSystem) { return iSystem.mEmitting || !iSystem.mParticles.empty(); };
    // Checking this system first avoids the search through the children when the answer is already
    // known.
    if (alive(*this)) return true;
    if (!iWithChildren || !HasSceneObject()) return false;
    for (const Ref<ParticleSystem>& system : sceneObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (alive(*system)) return true;
    }
    return false;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& iParticle) const {
    // Emit has already placed world-space particles in the world, so transforming them again would
    // apply the object's transform twice. Local ones follow the object because they are
    // transformed at each call.
    if (mSettings.simulationSpace == ParticleSettings::Space::World || !HasSceneObject()) return iParticle.position;
    return transform().TransformPoint(iParticle.position);
}

void ParticleSystem::Emit(int iCount) {
    // A negative limit becomes 0 here; cast directly to size_t it would turn into a huge one.
    const size_t limit = static_cast<size_t>(std::max(mSettings.maxParticles, 0));
    const bool world = mSettings.simulationSpace == ParticleSettings::Space::World && HasSceneObject();
    for (int i = 0; i < iCount && mParticles.size() < limit; ++i) {
        Particle particle;
        particle.lifetime = Draw(mSettings.startLifetime);
        // A particle without a positive lifetime is dropped but still uses up one of iCount. Step
        // divides by the lifetime, so none may enter the list with 0; the negated test rejects NaN
        // too.
        if (!(particle.lifetime > 0.0f)) continue;
        glm::vec3 direction;
        glm::vec3 start;
        if (mSettings.shape == ParticleSettings::Shape::Cone) {
            const float spread = glm::radians(Random::Shared().Range(0.0f, std::max(mSettings.angle, 0.0f)));
            const float azimuth = Random::Shared().Range(0.0f, glm::two_pi<float>());
            direction = {std::sin(spread) * std::cos(azimuth), std::sin(spread) * std::sin(azimuth), std::cos(spread)};
            // The square root spreads the starts evenly over the disc: a draw of 0.25 lands at
            // half the radius, and the circle inside that holds a quarter of the area.
            const float reach = mSettings.radius * std::sqrt(Random::Shared().Range(0.0f, 1.0f));
            const float around = Random::Shared().Range(0.0f, glm::two_pi<float>());
            start = {reach * std::cos(around), reach * std::sin(around), 0.0f};
        } else {
            direction = RandomDirection();
            // The start lies on the particle's own line of flight, so everything moves straight
            // away from the centre.
            start = direction * (mSettings.radius * Random::Shared().Range(0.0f, 1.0f));
        }
        const float speed = Draw(mSettings.startSpeed);
        particle.position = world ? transform().TransformPoint(start) : start;
        particle.velocity = (world ? transform().TransformDirection(direction) : direction) * speed;
        particle.startSize = particle.size = Draw(mSettings.startSize);
        particle.startColor = particle.color = mSettings.startColor;
        mParticles.push_back(particle);
    }
}

void ParticleSystem::EmitBetween(float iFrom, float iTo) {
    for (const glm::vec3& burst : mSettings.bursts) {
        // The slice includes its start and excludes its end, so a burst on the border of two
        // slices fires in the later one only.
        if (burst.x >= iFrom && burst.x < iTo) {
            const int least = static_cast<int>(std::lround(std::max(burst.y, 0.0f)));
            // A maximum below the minimum is raised to it: a burst of (0, 5, 3) asks for 5.
            const int most = std::max(least, static_cast<int>(std::lround(std::max(burst.z, 0.0f))));
            Emit(Random::Shared().Range(least, most + 1));
        }
    }
    // Counted from the cycle's start, so summed frame times never lose a particle to rounding.
    const float rate = std::max(mSettings.rateOverTime, 0.0f);
    // The count is the difference of two running totals. At 10 per second, the slice 0 to 0.25
    // gives 2 and 0.25 to 0.5 gives 5 - 2 = 3, so the half particle is carried over without being
    // stored.
    Emit(static_cast<int>(std::floor(rate * iTo + RateSlack) - std::floor(rate * iFrom + RateSlack)));
}

void ParticleSystem::Step(float iDeltaTime) {
    const float delta = std::max(iDeltaTime, 0.0f);
    for (Particle& particle : mParticles) particle.age += delta;
    // Removing the expired ones before the update keeps the life fraction below 1 for the rest.
    std::erase_if(mParticles, [](const Particle& iParticle) { return iParticle.age >= iParticle.lifetime; });
    const glm::vec3 pull = Gravity * mSettings.gravityModifier * delta;
    const Color fadeTo = mSettings.colorOverLifetime;
    for (Particle& particle : mParticles) {
        // Velocity changes before position, so this step's gravity already counts in the move:
        // from rest, with a modifier of 1 and a delta of 0.1, velocity drops by 0.981 and position
        // by 0.0981.
        particle.velocity += pull;
        particle.position += particle.velocity * delta;
        const float life = particle.age / particle.lifetime;
        // Size and colour are worked out from the start values each time, so the factors do not
        // compound from frame to frame.
        particle.size = particle.startSize * CurveFactor(mSettings.sizeOverLifetime, life);
        const Color tint = Color::Lerp(Color::White, fadeTo, life);
        particle.color = Color(particle.startColor.r * tint.r, particle.startColor.g * tint.g,
                               particle.startColor.b * tint.b,
                               particle.startColor.a * tint.a * CurveFactor(mSettings.alphaOverLifetime, life));
    }

    // Emission comes after the update, so new particles keep age 0 and their starting position
    // until the next step.
    if (mEmitting) {
        const float duration = std::max(mSettings.duration, ShortestCycle);
        const float from = mTime;
        mTime += delta;
        if (mSettings.looping) {
            // The clock is not wrapped, so the current cycle's start is derived from it. With a
            // duration of 1, a step from 0.75 to 1.25 emits for 0.75 to 1 and then for 0 to 0.25
            // of the next cycle.
            float cycleStart = std::floor(from / duration) * duration;
            float at = from;
            for (int cycle = 0; at < mTime && cycle < MaximumCyclesPerStep; ++cycle) {
                const float end = std::min(mTime, cycleStart + duration);
                EmitBetween(at - cycleStart, end - cycleStart);
                at = end;
                cycleStart += duration;
            }
        } else {
            // The last slice is cut at the cycle's end, so a long frame emits nothing beyond it,
            // and a burst timed exactly at the duration does not fire.
            if (from < duration) EmitBetween(from, std::min(mTime, duration));
            if (mTime >= duration) mEmitting = false;
        }
    }
    // A cycle that has ended still counts as playing until its last particle is gone, and Play
    // does nothing during that time.
    if (mPlaying && !mEmitting && mParticles.empty()) mPlaying = false;
}

// The strings are the field names templates use, so renaming one breaks existing data. Shape and
// simulation space are checked later, in Awake.
void ParticleSystem::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("duration", mSettings.duration);
    ioVisitor.Field("looping", mSettings.looping);
    ioVisitor.Field("playOnAwake", mSettings.playOnAwake);
    ioVisitor.Field("startLifetime", mSettings.startLifetime);
    ioVisitor.Field("startSpeed", mSettings.startSpeed);
    ioVisitor.Field("startSize", mSettings.startSize);
    ioVisitor.Field("startColor", mSettings.startColor);
    ioVisitor.Field("gravityModifier", mSettings.gravityModifier);
    ioVisitor.Field("rateOverTime", mSettings.rateOverTime);
    ioVisitor.Field("bursts", mSettings.bursts);
    ioVisitor.Field("shape", mSettings.shape);
    ioVisitor.Field("radius", mSettings.radius);
    ioVisitor.Field("angle", mSettings.angle);
    ioVisitor.Field("simulationSpace", mSettings.simulationSpace);
    ioVisitor.Field("maxParticles", mSettings.maxParticles);
    ioVisitor.Field("sizeOverLifetime", mSettings.sizeOverLifetime);
    ioVisitor.Field("alphaOverLifetime", mSettings.alphaOverLifetime);
    ioVisitor.Field("colorOverLifetime", mSettings.colorOverLifetime);
    ioVisitor.Field("material", mMaterial);
}

void ParticleSystem::Awake() {
    // Shapes and spaces come from templates as numbers.
    if (mSettings.shape != ParticleSettings::Shape::Sphere && mSettings.shape != ParticleSettings::Shape::Cone) {
        Log::Error("ParticleSystem: unknown shape " + std::to_string(static_cast<int>(mSettings.shape)) + " on '" +
                   sceneObject().name() + "'; it emits as a sphere");
        mSettings.shape = ParticleSettings::Shape::Sphere;
    }
    if (mSettings.simulationSpace != ParticleSettings::Space::Local &&
        mSettings.simulationSpace != ParticleSettings::Space::World) {
        Log::Error("ParticleSystem: unknown simulation space " + std::to_string(static_cast<int>(mSettings.simulationSpace)) +
                   " on '" + sceneObject().name() + "'; it simulates locally");
        mSettings.simulationSpace = ParticleSettings::Space::Local;
    }
}

void ParticleSystem::OnEnable() {
    mMembership.Join(&AnimationSystem::particleSystems, *this);
    // Only this system is started, since each child system decides by its own playOnAwake when it
    // is enabled.
    if (mSettings.playOnAwake) Play(false);
}

// The flags and particles are kept, so a system disabled in the middle of a run carries on from
// the same time when enabled again.
void ParticleSystem::OnDisable() { mMembership.Leave(&AnimationSystem::particleSystems, *this); }

}  // namespace grim
