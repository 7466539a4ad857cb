/*
 * Draws boxes, labels and buttons straight into Dear ImGui's foreground draw list, without ImGui
 * windows or widgets. Create starts the context, the font, the SDL part when there is a window,
 * and the OpenGL part, then registers an overlay with the renderer. Each frame runs from
 * BeginFrame through the element calls to EndFrame, which turns the list into draw data that the
 * overlay paints later. Layout is worked out in pixels and divided by mPixelScale only when handed
 * to ImGui.
 */
#include "engine/gui/gl/ImGuiDebugGuiBackend.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/assets/TextMesh.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/SdlWindow.h"

namespace grim {

namespace {
// The pixel size of text whose style names none, and the size the font atlas is rasterized at.
constexpr float DefaultFontSize = 16.0f;
constexpr float AtlasFontSize = 32.0f;
constexpr float Padding = 4.0f;
const char* const FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

ImU32 ToImColor(const Color& iColor) { return ImGui::ColorConvertFloat4ToU32(ImVec4(iColor.r, iColor.g, iColor.b, iColor.a)); }

struct Run {
    std::string text;
    Color color;
    float size;
};

struct Line {
    std::vector<Run> runs;
    float width = 0.0f;
    float height = 0.0f;
};

// Splits rich text into lines of runs of one colour and size each.
std::vector<Line> LayOut(ImFont& iFont, const std::string& iText, const Color& iColor, float iSize) {
    // Starts with one line, so flush has a line to add to even before any newline.
    std::vector<Line> lines(1);
    // The last entry of each stack applies; an empty stack falls back to the style. Neither is
    // reset at a newline, so a colour or size can span lines.
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        Color color = iColor;
        if (!colors.empty()) {
            // A tag sets the hue; the style's own alpha still fades it, as on text meshes.
            color = colors.back();
            color.a *= iColor.a;
        }
        lines.back().runs.push_back({std::move(pending), color, sizes.empty() ? iSize : sizes.back()});
        // Puts the moved-from string back into a known empty state before more text is added.
        pending.clear();
    };
    size_t at = 0;
    while (at < iText.size()) {
        const char c = iText[at];
        if (c == '\n') {
            // Flushed before the new line is added, or the text would land on the line below.
            flush();
            lines.emplace_back();
            ++at;
            continue;
        }
        if (c == '<') {
            // The text so far keeps the colour and size it had; a '<' that is no tag starts a new run.
            flush();
            // A true result must have moved at past the tag, because continue skips the step at
            // the loop's end.
            if (TextMesh::ReadRichTextTag(iText, at, colors, sizes)) continue;
        }
        if (c != '\r') pending.push_back(c);
        ++at;
    }
    flush();
    for (Line& line : lines) {
        for (const Run& run : line.runs) {
            line.width += iFont.CalcTextSizeA(run.size, FLT_MAX, 0.0f, run.text.c_str()).x;
            line.height = std::max(line.height, run.size);
        }
        // A line without runs keeps the style's height: "a\n\nb" at size 16 makes a block 48 high.
        if (line.height == 0.0f) line.height = iSize;
    }
    return lines;
}

// Column and Row rely on the anchors being numbered row by row, three to a row: value 5 gives
// column 2 and row 1, so right-aligned and vertically centred.
int Column(TextAnchor iAnchor) { return static_cast<int>(iAnchor) % 3; }
int Row(TextAnchor iAnchor) { return static_cast<int>(iAnchor) / 3; }
}  // namespace

// Returns null and fills outError when the OpenGL part fails. The destructor then runs on the
// half-built backend, and the started flags tell it which parts to shut down.
std::unique_ptr<ImGuiDebugGuiBackend> ImGuiDebugGuiBackend::Create(GlRenderBackend& iRenderer, SdlWindow* iWindow,
                                                                   std::string& outError) {
    std::unique_ptr<ImGuiDebugGuiBackend> backend(new ImGuiDebugGuiBackend());
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the debug GUI is kept between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (std::filesystem::exists(FontFile)) backend->mFont = io.Fonts->AddFontFromFileTTF(FontFile, AtlasFontSize);
    // Falls back to ImGui's built-in font when the file is absent or does not load, since DrawText
    // dereferences mFont.
    if (!backend->mFont) backend->mFont = io.Fonts->AddFontDefault();
    if (iWindow) {
        backend->mPlatformStarted = ImGui_ImplSDL2_InitForOpenGL(iWindow->sdlWindow(), iWindow->glContext());
        backend->mEventListener = iWindow->events().Add([](const SDL_Event& iEvent) { ImGui_ImplSDL2_ProcessEvent(&iEvent); });
    }
    backend->mRendererStarted = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!backend->mRendererStarted) {
        outError = "Dear ImGui's OpenGL renderer could not start";
        return nullptr;
    }
    backend->mOverlay = iRenderer.overlays().Add([] {
        // There is no draw data before the first rendered frame, so an earlier paint adds nothing.
        if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplOpenGL3_RenderDrawData(data);
    });
    return backend;
}

ImGuiDebugGuiBackend::~ImGuiDebugGuiBackend() {
    // Out of the renderer and the window before ImGui goes.
    mOverlay.Reset();
    mEventListener.Reset();
    // Closes a frame that BeginFrame opened and EndFrame never finished, while the context still
    // exists.
    if (mInFrame) ImGui::EndFrame();
    if (mRendererStarted) ImGui_ImplOpenGL3_Shutdown();
    if (mPlatformStarted) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiDebugGuiBackend::BeginFrame(int iScreenWidth, int iScreenHeight) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (mPlatformStarted) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        // Without the SDL part nothing else supplies the display size and time step, and
        // ImGui::NewFrame needs both set beforehand.
        io.DisplaySize = ImVec2(static_cast<float>(iScreenWidth), static_cast<float>(iScreenHeight));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
        io.DeltaTime = 1.0f / 60.0f;
    }
    // Pixels per ImGui unit, taken from the vertical scale for both axes. At 2, pixel 100 becomes
    // unit 50; the fallback to 1 keeps the later 1 / mPixelScale from dividing by zero.
    mPixelScale = io.DisplayFramebufferScale.y > 0.0f ? io.DisplayFramebufferScale.y : 1.0f;
    ImGui::NewFrame();
    mInFrame = true;
}

void ImGuiDebugGuiBackend::DrawText(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle, float iPadding) {
    if (iText.empty()) return;
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const float scale = 1.0f / mPixelScale;
    const float size = (iStyle.fontSize > 0 ? static_cast<float>(iStyle.fontSize) : DefaultFontSize);
    const std::vector<Line> lines = LayOut(*mFont, iText, iStyle.textColor, size);
    float blockHeight = 0.0f;
    for (const Line& line : lines) blockHeight += line.height;
    const Rect inner{iRect.x + iPadding, iRect.y + iPadding, iRect.width - 2 * iPadding, iRect.height - 2 * iPadding};
    const int row = Row(iStyle.alignment);
    // Top, middle or bottom row. In the middle row, an inner top of 10, a height of 40 and a block
    // of 16 start the text at 10 + 12 = 22.
    float y = row == 0 ? inner.y : row == 1 ? inner.y + (inner.height - blockHeight) * 0.5f : inner.yMax() - blockHeight;
    // Clips to the whole rectangle, not the padded one, so text too large for it may run into the
    // padding but not outside.
    list.PushClipRect(ImVec2(iRect.x * scale, iRect.y * scale), ImVec2(iRect.xMax() * scale, iRect.yMax() * scale), true);
    const int column = Column(iStyle.alignment);
    for (const Line& line : lines) {
        float x = column == 0 ? inner.x : column == 1 ? inner.x + (inner.width - line.width) * 0.5f : inner.xMax() - line.width;
        for (const Run& run : line.runs) {
            // Runs of one line share its baseline at the bottom of the line.
            const float top = y + line.height - run.size;
            list.AddText(mFont, run.size * scale, ImVec2(x * scale, top * scale), ToImColor(run.color), run.text.c_str());
            // Advances in unscaled pixels with the same measurement LayOut summed into line.width,
            // so centred and right-aligned runs end where planned.
            x += mFont->CalcTextSizeA(run.size, FLT_MAX, 0.0f, run.text.c_str()).x;
        }
        y += line.height;
    }
    list.PopClipRect();
}

void ImGuiDebugGuiBackend::Box(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) {
    const float scale = 1.0f / mPixelScale;
    // Added before the text because the draw list paints in the order of the calls.
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(iRect.x * scale, iRect.y * scale),
                                                  ImVec2(iRect.xMax() * scale, iRect.yMax() * scale),
                                                  IM_COL32(20, 20, 20, 180), 3.0f);
    DrawText(iRect, iText, iStyle, Padding);
}

void ImGuiDebugGuiBackend::Label(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) {
    DrawText(iRect, iText, iStyle, 0.0f);
}

bool ImGuiDebugGuiBackend::Button(const Rect& iRect, const std::string& iText, const GuiStyle& iStyle) {
    const ImGuiIO& io = ImGui::GetIO();
    const float scale = 1.0f / mPixelScale;
    const ImVec2 min(iRect.x * scale, iRect.y * scale);
    const ImVec2 max(iRect.xMax() * scale, iRect.yMax() * scale);
    auto inside = [&](const ImVec2& iPoint) {
        // The right and bottom edges are excluded, so two buttons that share an edge do not both
        // claim a point on it.
        return iPoint.x >= min.x && iPoint.x < max.x && iPoint.y >= min.y && iPoint.y < max.y;
    };
    const bool hovered = inside(io.MousePos);
    // A click is a press and a release both inside the button, as a finger's tap.
    const bool pressedHere = inside(io.MouseClickedPos[0]);
    const bool held = hovered && pressedHere && io.MouseDown[0];
    // MouseClickedPos keeps the place of the last press, so pressing inside and releasing outside
    // gives no click, nor does the reverse.
    const bool clicked = hovered && pressedHere && ImGui::IsMouseReleased(ImGuiMouseButton_Left);
    const ImU32 fill = held ? IM_COL32(40, 40, 40, 230) : hovered ? IM_COL32(110, 110, 110, 230) : IM_COL32(75, 75, 75, 230);
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    list.AddRectFilled(min, max, fill, 3.0f);
    list.AddRect(min, max, IM_COL32(150, 150, 150, 255), 3.0f);
    DrawText(iRect, iText, iStyle, Padding);
    return clicked;
}

void ImGuiDebugGuiBackend::EndFrame() {
    if (!mInFrame) return;
    ImGui::Render();
    // Cleared so that the destructor does not end the same frame again.
    mInFrame = false;
}

}  // namespace grim
