/*
 * Loads the path designer's options asset from its fixed location and binds the asset's fields to
 * the members by name.
 */
#include "game/world/PathDesignerOptions.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace grim {

std::shared_ptr<PathDesignerOptions> PathDesignerOptions::Load() {
    std::shared_ptr<PathDesignerOptions> options = AssetDatabase::Current().Load<PathDesignerOptions>(OptionsLocation);
    if (!options) Log::Error("PathGeneratorOptions: Unable to laod prefab at Environment/PathDesignerOptions");
    return options;
}

// The strings are the keys the asset is stored under, so renaming one cuts existing assets off
// from its member. The two enum fields also pass the values they can take, without EnumCount; a
// new value has to join its list here.
void PathDesignerOptions::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("mMode", mMode, {DesignerMode::Release, DesignerMode::Debug});
    ioVisitor.Field("mInitialTileset", mInitialTileset, {InitialTilesetType::Release, InitialTilesetType::Overriden, InitialTilesetType::Random});
    ioVisitor.Field("mForceIgnoreValidationErrors", mForceIgnoreValidationErrors);
    ioVisitor.Field("mDisableTransitions", mDisableTransitions);
    ioVisitor.Field("mEnableSequenceGenerator", mEnableSequenceGenerator);
    ioVisitor.Field("mInitialTilesetOverride", mInitialTilesetOverride);
    ioVisitor.Field("mPredefinedSequence", mPredefinedSequence);
}

}  // namespace grim
