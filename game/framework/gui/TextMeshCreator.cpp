#include "game/framework/gui/TextMeshCreator.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Font.h"
#include "engine/core/Log.h"
#include "game/framework/ResourceUtils.h"

namespace grim {

Ref<TextMesh> TextMeshCreator::Create(const std::string& iFontLocation) {
    const std::string font = iFontLocation.empty() ? DefaultFontLocation : iFontLocation;
    // Checked first so the failure carries this factory's own line, not the resource loader's.
    if (!AssetDatabase::Current().Load<Font>(font)) {
        Log::Error("CreateTextMesh: Unable to Load Font at GUI/Fonts/" + font);
        return {};
    }
    return ResourceUtils::CreateTextMesh(font);
}

}  // namespace grim
