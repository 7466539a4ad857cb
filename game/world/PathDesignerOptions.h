// The path designer's options asset: the mode (a build that plays the game uses Release), the
// initial tile set and, for development, a predefined sequence of tiles and sets. The tile database,
// the path designer and the tutorial read it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"

namespace grim {

class PathDesignerOptions : public DataAsset {
public:
    static constexpr const char* OptionsLocation = "Environment/PathDesignerOptions";

    enum class DesignerMode { Release = 0, Debug = 1, EnumCount = 2 };
    enum class InitialTilesetType { Release = 0, Overriden = 1, Random = 2, EnumCount = 3 };

    // Null after logging when the asset is missing or of another kind.
    static std::shared_ptr<PathDesignerOptions> Load();

    // {"kind": "PathDesignerOptions", "mMode", "mInitialTileset", "mForceIgnoreValidationErrors",
    // "mDisableTransitions", "mEnableSequenceGenerator", "mInitialTilesetOverride", "mPredefinedSequence"}.
    void VisitFields(FieldVisitor& ioVisitor) override;

    bool ignoreTilsetsValidationErrors() const { return mMode == DesignerMode::Debug && mForceIgnoreValidationErrors; }
    bool disableTilesetTransitions() const { return mMode == DesignerMode::Debug && mDisableTransitions; }
    std::string initialTileset() const { return "QV Forest"; }

    DesignerMode mMode = DesignerMode::Release;
    InitialTilesetType mInitialTileset = InitialTilesetType::Release;
    bool mForceIgnoreValidationErrors = false;
    bool mDisableTransitions = false;
    bool mEnableSequenceGenerator = false;
    std::string mInitialTilesetOverride;
    std::vector<std::string> mPredefinedSequence;
};

}  // namespace grim
