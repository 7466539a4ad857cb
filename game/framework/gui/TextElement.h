// A text in a complex button's row (YES, SAVE ME, a price), shown verbatim in its colour; the
// layout shrinks it when the row is too wide.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "game/framework/gui/ButtonConstructionElement.h"

namespace grim {

class TextElement : public ButtonConstructionElement {
public:
    explicit TextElement(std::string iText) : ButtonConstructionElement(0.016f, true), mText(std::move(iText)) {}

    const std::string& text() const { return mText; }
    // Red, green and blue reach the text; it stays opaque.
    const Color& color() const { return mColor; }
    void SetColor(const Color& iColor) { mColor = iColor; }

private:
    std::string mText;
    Color mColor = Color::White;
};

}  // namespace grim
