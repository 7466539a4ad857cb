// A thin titled separator between groups of rows in a scrolling list: a stretched strip with the
// group's title centred on it.
#pragma once

#include <string>

#include "game/framework/gui/SliderItem.h"

namespace grim {

class GroupHeader : public SliderItem {
public:
    static constexpr const char* BackplateTextureLocation = "Gui/Prorotype/Shop Gui/GroupHeaderBackplate";

    GroupHeader(const Ref<SceneObject>& iRoot, float iWidth, const std::string& iGroupTitle);

    float height() const override;
    void ResetSize(float iWidth) override;

private:
    Ref<TextMesh> mGroupText;
};

}  // namespace grim
