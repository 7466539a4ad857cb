// The base of everything a scene owns (scene objects and components). Each carries a life token
// that handles share, so a handle can tell when its target was destroyed.
#pragma once

#include <memory>
#include <string>

namespace grim {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() = default;
    // A copy is a new object with a life of its own.
    Object(const Object&) : mLife(std::make_shared<LifeToken>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    bool IsAlive() const { return mLife->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return mLife; }
    // Used in the message of an error about a dead handle.
    virtual std::string Describe() const { return "object"; }

protected:
    friend class Scene;
    friend class SceneObject;
    void MarkDead() { mLife->alive = false; }
    // Set while its destroy hooks run, so a hook that destroys it again (directly or through an owner
    // being deleted) does nothing instead of recursing.
    bool mDestroying = false;

private:
    std::shared_ptr<LifeToken> mLife = std::make_shared<LifeToken>();
};

}  // namespace grim
