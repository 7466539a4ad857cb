/*
 * Paints a picture from a recipe's list of layers and encodes it as PNG. Make checks the size and
 * hands each layer to DrawLayer, which scales the recipe's fractions to pixels and gives
 * Canvas::Cover an inside test and a colour function; labels instead copy glyphs from a font atlas
 * through Canvas::Blend. All drawing shares one canvas whose y grows downwards, and it is flipped
 * only when it becomes a texture. Bad layers throw, and Make lets that through, so its caller must
 * catch.
 */
#include "content/tool/PictureMaker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/Font.h"
#include "engine/assets/Texture.h"
#include "engine/core/Color.h"

namespace grim {

namespace {

// Sub-samples per side of a pixel, so edges get 16 tests and coverage moves in steps of 1/16.
constexpr int Samples = 4;

// The fallback is for a missing key only; a colour that is present but does not parse throws.
Color ReadColor(const nlohmann::json& iLayer, const char* iKey, const Color& iFallback) {
    if (!iLayer.contains(iKey)) return iFallback;
    const auto parsed = Color::TryParse(iLayer.at(iKey).get<std::string>());
    if (!parsed) throw std::runtime_error(std::string("bad colour in \"") + iKey + "\"");
    return *parsed;
}

class Canvas {
public:
    Canvas(int iWidth, int iHeight) : mWidth(iWidth), mHeight(iHeight), mPixels(static_cast<size_t>(iWidth) * iHeight) {}

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    float shorter() const { return static_cast<float>(std::min(mWidth, mHeight)); }

    // Blends iColor over each pixel by the share of its sub-samples inside the shape (pixel units).
    void Cover(const std::function<bool(float, float)>& iInside, const std::function<Color(float, float)>& iColor) {
        for (int y = 0; y < mHeight; ++y) {
            for (int x = 0; x < mWidth; ++x) {
                int inside = 0;
                for (int sy = 0; sy < Samples; ++sy) {
                    for (int sx = 0; sx < Samples; ++sx) {
                        // Samples sit at the centres of a 4 by 4 grid, at offsets 0.125, 0.375,
                        // 0.625 and 0.875 within the pixel.
                        if (iInside(x + (sx + 0.5f) / Samples, y + (sy + 0.5f) / Samples)) ++inside;
                    }
                }
                // The colour is taken once, at the pixel's centre; only the shape is sampled
                // finely. With 8 of 16 samples inside, coverage is 0.5.
                if (inside) Blend(x, y, iColor(x + 0.5f, y + 0.5f), static_cast<float>(inside) / (Samples * Samples));
            }
        }
    }

    // Source-over blending with colours not premultiplied by alpha. Half-covered white over opaque
    // black gives 0.5 grey with alpha 1; over a fully transparent pixel it stays pure white with
    // alpha 0.5, because the sum is divided by outAlpha.
    void Blend(int iX, int iY, const Color& iColor, float iCoverage) {
        // Glyphs may hang over the canvas edge, so DrawLabel relies on outside pixels being
        // dropped here.
        if (iX < 0 || iY < 0 || iX >= mWidth || iY >= mHeight) return;
        Color& pixel = mPixels[static_cast<size_t>(iY) * mWidth + iX];
        const float alpha = iColor.a * iCoverage;
        const float outAlpha = alpha + pixel.a * (1.0f - alpha);
        // Both colours are fully transparent, and mix would divide by zero.
        if (outAlpha <= 0.0f) return;
        auto mix = [&](float iSource, float iTarget) { return (iSource * alpha + iTarget * pixel.a * (1.0f - alpha)) / outAlpha; };
        pixel = Color(mix(iColor.r, pixel.r), mix(iColor.g, pixel.g), mix(iColor.b, pixel.b), outAlpha);
    }

    Texture ToTexture() const {
        Texture texture(mWidth, mHeight);
        // Canvas rows run top to bottom, the texture's bottom to top.
        for (int y = 0; y < mHeight; ++y) {
            for (int x = 0; x < mWidth; ++x) texture.SetPixel(x, mHeight - 1 - y, mPixels[static_cast<size_t>(y) * mWidth + x]);
        }
        return texture;
    }

private:
    int mWidth;
    int mHeight;
    std::vector<Color> mPixels;
};

// Corners in pixels, with x0, y0 at the top left.
struct Box {
    float x0, y0, x1, y1;
};

// Without a "box" the layer spans the whole canvas. On a 200 by 100 canvas, [0.25, 0, 0.75, 1]
// becomes 50, 0, 150, 100.
Box ReadBox(const nlohmann::json& iLayer, const Canvas& iCanvas) {
    const std::vector<float> box = iLayer.value("box", std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f});
    if (box.size() != 4) throw std::runtime_error("\"box\" needs four fractions");
    return {box[0] * iCanvas.width(), box[1] * iCanvas.height(), box[2] * iCanvas.width(), box[3] * iCanvas.height()};
}

// Signed distance to a rounded rectangle (negative inside).
float RoundedBoxDistance(const Box& iBox, float iRadius, float iX, float iY) {
    const float cx = (iBox.x0 + iBox.x1) * 0.5f;
    const float cy = (iBox.y0 + iBox.y1) * 0.5f;
    // hx and hy are the half sizes of the inner rectangle left after taking off the radius. For a
    // 100 by 40 box with radius 10 they are 40 and 10: the middle of the right edge gives 10 - 10
    // = 0, while the square corner gives about 14.1 - 10 = 4.1, outside the rounding.
    const float hx = (iBox.x1 - iBox.x0) * 0.5f - iRadius;
    const float hy = (iBox.y1 - iBox.y0) * 0.5f - iRadius;
    const float dx = std::fabs(iX - cx) - hx;
    const float dy = std::fabs(iY - cy) - hy;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f) - iRadius;
}

void DrawLabel(Canvas& ioCanvas, const nlohmann::json& iLayer) {
    const std::string text = iLayer.at("text").get<std::string>();
    const std::string fontFile = iLayer.value("font", std::string("DejaVuSans-Bold.ttf"));
    if (fontFile.find('/') != std::string::npos) throw std::runtime_error("a label's font is a file name");
    std::ifstream stream(std::filesystem::path(GRIMSTRIDE_FONT_DIR) / fontFile, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::string error;
    std::shared_ptr<Font> font = Font::FromTtf(std::move(bytes), error);
    if (!font) throw std::runtime_error("label font " + fontFile + ": " + error);
    const Box box = ReadBox(iLayer, ioCanvas);
    const Color color = ReadColor(iLayer, "color", Color::White);
    // The text fills the box's height (less a margin) unless it is too wide, then its width.
    int size = std::max(1, static_cast<int>((box.y1 - box.y0) * iLayer.value("height", 0.7f)));
    auto measure = [&](int iSize) {
        float width = 0.0f;
        for (unsigned char c : text) width += font->Metrics(c, static_cast<float>(iSize)).advance;
        return width;
    };
    while (size > 1 && measure(size) > (box.x1 - box.x0) * 0.95f) --size;
    // Glyph takes no size, unlike Metrics, so the chosen size must be set before the glyphs are
    // fetched.
    font->SetFontSize(size);
    font->SetRasterSize(size);
    const float ascent = font->Ascent(static_cast<float>(size));
    const float descent = font->Descent(static_cast<float>(size));
    // Canvas y grows downwards, so the baseline lies below the box's centre. With ascent 16 and
    // descent -4 it is 6 lower, and the line reaches 10 above and 10 below the centre.
    const float baseline = (box.y0 + box.y1) * 0.5f + (ascent + descent) * 0.5f;
    float pen = (box.x0 + box.x1) * 0.5f - measure(size) * 0.5f;
    for (unsigned char c : text) {
        const Font::AtlasGlyph glyph = font->Glyph(c);
        const Texture& atlas = *font->atlas();
        const int left = static_cast<int>(std::lround(pen + glyph.boxMin.x));
        // boxMax.y is measured upwards from the baseline, hence the subtraction. Rounding to whole
        // pixels lets atlas pixels be copied one to one.
        const int top = static_cast<int>(std::lround(baseline - glyph.boxMax.y));
        const int width = glyph.atlasMax.x - glyph.atlasMin.x;
        const int height = glyph.atlasMax.y - glyph.atlasMin.y;
        for (int gy = 0; gy < height; ++gy) {
            for (int gx = 0; gx < width; ++gx) {
                // Atlas rows run bottom to top and atlasMax is exclusive, so gy 0 reads the
                // glyph's top row. Only alpha is used; the colour comes from the layer.
                const float coverage = atlas.GetPixel(glyph.atlasMin.x + gx, glyph.atlasMax.y - 1 - gy).a;
                if (coverage > 0.0f) ioCanvas.Blend(left + gx, top + gy, color, coverage);
            }
        }
        // The pen itself is not rounded, so rounding errors do not add up along the text.
        pen += font->Metrics(c, static_cast<float>(size)).advance;
    }
}

void DrawLayer(Canvas& ioCanvas, const nlohmann::json& iLayer) {
    const std::string shape = iLayer.at("shape").get<std::string>();
    const Color color = ReadColor(iLayer, "color", Color::White);
    auto flat = [color](float, float) { return color; };
    // A fraction of the canvas's shorter side: 0.05 on 200 by 100 is 5 pixels. Zero means a filled
    // shape; only "rect" and "circle" use it.
    const float outline = iLayer.value("outline", 0.0f) * ioCanvas.shorter();
    if (shape == "fill") {
        ioCanvas.Cover([](float, float) { return true; }, flat);
    } else if (shape == "gradient") {
        const Box box = ReadBox(iLayer, ioCanvas);
        const Color from = ReadColor(iLayer, "from", Color::White);
        const Color to = ReadColor(iLayer, "to", Color::Black);
        const bool vertical = iLayer.value("direction", std::string("vertical")) == "vertical";
        // The far edges are excluded, so two boxes that share an edge never both claim a sample.
        ioCanvas.Cover([box](float iX, float iY) { return iX >= box.x0 && iX < box.x1 && iY >= box.y0 && iY < box.y1; },
                       [=](float iX, float iY) {
                           // The lower bound of one pixel avoids dividing by zero for an empty
                           // box.
                           const float t = vertical ? (iY - box.y0) / std::max(box.y1 - box.y0, 1.0f)
                                                    : (iX - box.x0) / std::max(box.x1 - box.x0, 1.0f);
                           return Color::Lerp(from, to, t);
                       });
    } else if (shape == "rect") {
        const Box box = ReadBox(iLayer, ioCanvas);
        // Capped at half the box's shorter side, beyond which the inner rectangle would have a
        // negative size. A 100 by 40 box asking for 30 gets 20, which makes its ends half circles.
        const float radius = std::min(iLayer.value("radius", 0.0f) * ioCanvas.shorter(),
                                      std::min(box.x1 - box.x0, box.y1 - box.y0) * 0.5f);
        ioCanvas.Cover(
            [=](float iX, float iY) {
                const float distance = RoundedBoxDistance(box, radius, iX, iY);
                // The outline grows inwards from the edge, so it does not enlarge the shape.
                return distance <= 0.0f && (outline <= 0.0f || distance > -outline);
            },
            flat);
    } else if (shape == "circle") {
        const std::vector<float> center = iLayer.value("center", std::vector<float>{0.5f, 0.5f});
        if (center.size() != 2) throw std::runtime_error("\"center\" needs two fractions");
        const float cx = center[0] * ioCanvas.width();
        const float cy = center[1] * ioCanvas.height();
        // Measured on the shorter side, so circles stay round on oblong canvases.
        const float radius = iLayer.value("radius", 0.5f) * ioCanvas.shorter();
        ioCanvas.Cover(
            [=](float iX, float iY) {
                const float distance = std::hypot(iX - cx, iY - cy);
                return distance <= radius && (outline <= 0.0f || distance > radius - outline);
            },
            flat);
    } else if (shape == "polygon") {
        std::vector<std::pair<float, float>> points;
        for (const auto& point : iLayer.at("points")) {
            points.emplace_back(point.at(0).get<float>() * ioCanvas.width(), point.at(1).get<float>() * ioCanvas.height());
        }
        if (points.size() < 3) throw std::runtime_error("a polygon needs three points");
        ioCanvas.Cover(
            [&points](float iX, float iY) {
                bool inside = false;
                // Even-odd test: each edge crossed to the right of the point flips the result, so
                // regions a polygon overlaps twice are holes. j trails i and starts at the last
                // point, which closes the outline.
                for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const auto [xi, yi] = points[i];
                    const auto [xj, yj] = points[j];
                    // The first condition holds only when the edge's ends lie on different sides
                    // of the row, so yj - yi cannot be zero in the division.
                    if ((yi > iY) != (yj > iY) && iX < (xj - xi) * (iY - yi) / (yj - yi) + xi) inside = !inside;
                }
                return inside;
            },
            flat);
    } else if (shape == "label") {
        DrawLabel(ioCanvas, iLayer);
    } else {
        throw std::runtime_error("unknown shape \"" + shape + "\"");
    }
}

}  // namespace

bool PictureMaker::Make(const nlohmann::json& iRecipe, std::vector<uint8_t>& outPng, std::string& outError) {
    const int width = iRecipe.value("width", 0);
    const int height = iRecipe.value("height", 0);
    // A missing size reads as 0 and is refused here, before the canvas allocates its pixels.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        outError = "a picture needs a width and a height of 1 to 4096";
        return false;
    }
    Canvas canvas(width, height);
    // Layers are painted in recipe order, later ones over earlier ones; without "layers" the
    // canvas is encoded as it started.
    for (const auto& layer : iRecipe.value("layers", nlohmann::json::array())) DrawLayer(canvas, layer);
    outPng = canvas.ToTexture().EncodePng();
    if (outPng.empty()) outError = "PNG encoding failed";
    return !outPng.empty();
}

}  // namespace grim
