// Flips the "_MainTex" of its object's renderer through the frames of a texture folder, one frame
// every Speed seconds of scaled time. Placed on assets; the engine creates and updates it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace grim {

class MeshRenderer;
class Texture;

class TextureSequence : public ComponentOf<TextureSequence> {
public:
    // {"Speed"}: seconds per frame.
    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;
    void Update() override;

    // Loads the folder's textures as the frames and starts at a random one without showing it.
    void Initialize(const std::string& iFolder);
    bool initialized() const { return mInitialized; }
    int frameIndex() const { return mIndex; }
    // Shows that frame on the renderer's own material; nothing when unchanged or out of range.
    void SetFrameIndex(int iIndex);
    const std::vector<std::shared_ptr<Texture>>& frames() const { return mFrames; }

    float Speed = 0.12f;

private:
    std::vector<std::shared_ptr<Texture>> mFrames;
    float mTimer = 0.0f;
    int mIndex = 0;
    Ref<MeshRenderer> mRenderer;
    bool mInitialized = false;
};

}  // namespace grim
