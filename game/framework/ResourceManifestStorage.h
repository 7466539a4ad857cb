// The resource manifest ("ResourceManifest"): the data asset that lists the character data, the
// tile sets and the base animations and animator controllers of each character kind. ResourceUtils
// loads it once; the character and tile catalogues read it at start-up.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AnimatorController.h"
#include "engine/assets/DataAsset.h"

namespace grim {

class ResourceManifestStorage : public DataAsset {
public:
    // {"kind": "ResourceManifestStorage", each field below: an asset path or a list of them}. A
    // listed asset that does not load is logged and left out, so one broken entry never costs the
    // rest; a field of the wrong JSON type rejects the file.
    bool Read(const DataNode& iNode) override;

    std::vector<std::shared_ptr<AnimationClip>> baseAnimationsPlayer;
    std::vector<std::shared_ptr<AnimationClip>> baseAnimationsMutant;
    std::vector<std::shared_ptr<AnimationClip>> baseAnimationsCatch;
    std::shared_ptr<AnimatorController> animatorControllerPlayer;
    std::shared_ptr<AnimatorController> animatorControllerMutant;
    std::shared_ptr<AnimatorController> animatorControllerCatch;
    std::shared_ptr<AnimatorController> animatorControllerPreview;
    // The records of the catalogues that read them (CharacterData; SetData and SetContainer of the
    // tile sets), held as plain assets so this layer does not depend on them; they cast.
    std::vector<std::shared_ptr<Asset>> characterDatas;
    std::vector<std::shared_ptr<Asset>> setDatas;
    std::vector<std::shared_ptr<Asset>> setTiles;
};

}  // namespace grim
