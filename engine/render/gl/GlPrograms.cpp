#include "engine/render/gl/GlPrograms.h"

#include "engine/core/Log.h"

namespace grim {

namespace {
const char* VertexStage = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv0;
layout(location = 4) in vec2 aUv1;
layout(location = 5) in ivec4 aBoneIndices;
layout(location = 6) in vec4 aBoneWeights;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform int uSkinned;
uniform mat4 uBones[64];
out vec4 vColor;
out vec2 vUv0;
out vec2 vUv1;
out vec3 vNormal;
out float vEyeDepth;
void main() {
    mat4 model = uModel;
    float weight = dot(aBoneWeights, vec4(1.0));
    if (uSkinned != 0 && weight > 0.0) {
        model = (uBones[aBoneIndices.x] * aBoneWeights.x + uBones[aBoneIndices.y] * aBoneWeights.y +
                 uBones[aBoneIndices.z] * aBoneWeights.z + uBones[aBoneIndices.w] * aBoneWeights.w) / weight;
    }
    vec4 eye = uView * (model * vec4(aPosition, 1.0));
    gl_Position = uProjection * eye;
    vEyeDepth = eye.z;
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    vUv0 = aUv0;
    vUv1 = aUv1;
}
)";

// Shared by the fragment stages: inputs, the material's colour and alpha, and linear fog by eye depth.
const char* FragmentHeader = R"(#version 330 core
in vec4 vColor;
in vec2 vUv0;
in vec2 vUv1;
in vec3 vNormal;
in float vEyeDepth;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uAlpha;
uniform int uFogEnabled;
uniform vec4 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
vec3 Fog(vec3 iColor) {
    if (uFogEnabled == 0) return iColor;
    float span = uFogEnd - uFogStart;
    float amount = span > 0.0 ? clamp((vEyeDepth - uFogStart) / span, 0.0, 1.0) : step(uFogStart, vEyeDepth);
    return mix(iColor, uFogColor.rgb, amount);
}
)";

const char* PlainFragment = R"(
void main() {
    vec4 color = texture(uMainTex, vUv0) * uColor;
    fragColor = vec4(Fog(color.rgb), color.a * uAlpha);
}
)";

const char* GuiFragment = R"(
void main() {
    vec4 color = texture(uMainTex, vUv0) * uColor;
    fragColor = vec4(color.rgb, color.a * uAlpha);
}
)";

// A picture turned grey by the share "_Lerp" (0 as drawn, 1 all grey), its opacity kept.
const char* GrayscaleFragment = R"(
uniform float uLerp;
void main() {
    vec4 color = texture(uMainTex, vUv0) * uColor;
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(color.rgb, vec3(grey), clamp(uLerp, 0.0, 1.0)), color.a * uAlpha);
}
)";

const char* VertexColorFragment = R"(
void main() {
    vec4 color = texture(uMainTex, vUv0) * vColor * uColor;
    fragColor = vec4(color.rgb, color.a * uAlpha);
}
)";

// A vertex-coloured glow crossed by bands of light that travel at "_Speed" waves a second. The x
// and y of "_WaveLength" are a band's length along u and v (0: no bands that way); "_WaveAlpha" is
// the bands' own opacity, added to the glow's (1: a crest shows the glow twice as strong, a trough
// as it is). At time 0 a crest lies on the picture's corner (0, 0).
const char* VertexGlowFragment = R"(
uniform float uWaveAlpha;
uniform float uSpeed;
uniform vec4 uWaveLength;
uniform float uTime;
void main() {
    vec2 lengths = uWaveLength.xy;
    vec2 across = vec2(lengths.x != 0.0 ? vUv0.x / lengths.x : 0.0, lengths.y != 0.0 ? vUv0.y / lengths.y : 0.0);
    float wave = 0.5 + 0.5 * cos(6.2831853 * (across.x + across.y + uTime * uSpeed));
    vec4 color = texture(uMainTex, vUv0) * vColor * uColor;
    fragColor = vec4(color.rgb, color.a * uAlpha * (1.0 + max(uWaveAlpha, 0.0) * wave));
}
)";

// A boost icon: the full picture ("_SubTex") fills the empty one from the bottom up to the share
// 1 - "_Mask", or "_Mask" itself where "_MaskInverted" is set (the potion ring).
const char* BoostBlendFragment = R"(
uniform sampler2D uSubTex;
uniform float uMask;
uniform float uMaskInverted;
void main() {
    float share = uMaskInverted > 0.5 ? uMask : 1.0 - uMask;
    vec4 color = (vUv0.y <= share ? texture(uSubTex, vUv0) : texture(uMainTex, vUv0)) * uColor;
    fragColor = vec4(color.rgb, color.a * uAlpha);
}
)";

// A round icon whose "_Mask" fills it clockwise from the top; the unfilled part stays faint.
const char* CircleAlphaFragment = R"(
uniform float uMask;
void main() {
    vec2 fromCentre = vUv0 - vec2(0.5);
    float turn = atan(fromCentre.x, fromCentre.y) / 6.2831853;
    float share = turn < 0.0 ? turn + 1.0 : turn;
    vec4 color = texture(uMainTex, vUv0) * uColor;
    float shown = share <= uMask ? 1.0 : 0.25;
    fragColor = vec4(color.rgb, color.a * uAlpha * shown);
}
)";

// The font atlas holds coverage in alpha; the text mesh's vertex colours carry the rich-text colours.
const char* TextFragment = R"(
void main() {
    vec4 color = vColor * uColor;
    fragColor = vec4(color.rgb, color.a * texture(uMainTex, vUv0).a * uAlpha);
}
)";

// Particles: the sprite tinted by each particle's colour (its vertex colour), fogged like the world.
const char* ParticleFragment = R"(
void main() {
    vec4 color = texture(uMainTex, vUv0) * vColor * uColor;
    fragColor = vec4(Fog(color.rgb), color.a * uAlpha);
}
)";

// The tile atlas lit by its light map (second texture coordinates), then fogged.
const char* TileFragment = R"(
uniform sampler2D uLightMap;
void main() {
    vec4 color = texture(uMainTex, vUv0) * texture(uLightMap, vUv1) * uColor;
    fragColor = vec4(Fog(color.rgb), color.a);
}
)";

// Characters: their picture under a soft light from above and behind (where the run camera looks
// from), darkened by the tile shade and paled by a monster's end-of-effect blend; the light-sourced
// form of the menu is lit more evenly.
const char* LightFunction = R"(
float Light(float iAmbient, vec3 iToLight) {
    float length2 = dot(vNormal, vNormal);
    if (length2 < 1e-8) return 1.0;
    return iAmbient + (1.0 - iAmbient) * max(dot(vNormal * inversesqrt(length2), normalize(iToLight)), 0.0);
}
)";
const char* AvatarFragmentBody = R"(
uniform float uShadow;
uniform float uLerpPower;
vec3 Blend(vec3 iColor) { return mix(iColor, vec3(0.92, 0.96, 1.0), clamp(uLerpPower, 0.0, 1.0) * 0.75); }
)";
const char* AvatarFragment = R"(
void main() {
    vec4 color = texture(uMainTex, vUv0) * uColor;
    fragColor = vec4(Fog(Blend(color.rgb) * Light(0.6, vec3(-0.5, 0.8, 0.3)) * (1.0 - uShadow)), color.a);
}
)";
const char* AvatarLightFragment = R"(
void main() {
    vec4 color = texture(uMainTex, vUv0) * uColor;
    fragColor = vec4(Fog(Blend(color.rgb) * Light(0.75, vec3(0.5, 0.8, 0.2)) * (1.0 - uShadow)), color.a);
}
)";
// Obstacles, props and pick-ups: lit mostly from above, so a box's faces tell its shape from any side.
const char* EnvironmentObjectFragment = R"(
void main() {
    vec4 color = texture(uMainTex, vUv0) * uColor;
    fragColor = vec4(Fog(color.rgb * Light(0.65, vec3(-0.35, 0.9, -0.25))), color.a * uAlpha);
}
)";

std::unique_ptr<GlProgram> Make(const char* iName, const char* iFragment, std::string& outError, const char* iFunctions = "") {
    std::string error;
    auto program = GlProgram::Build(VertexStage, std::string(FragmentHeader) + LightFunction + iFunctions + iFragment, error);
    if (!program) outError = std::string("the ") + iName + " program does not build: " + error;
    return program;
}
}  // namespace

bool GlPrograms::Build(std::string& outError) {
    mPlain = Make("plain", PlainFragment, outError);
    if (!mPlain) return false;
    const struct {
        ShaderKind kind;
        const char* name;
        const char* fragment;
        const char* functions = "";
    } programs[] = {
        {ShaderKind::Gui, "Gui", GuiFragment},
        {ShaderKind::GuiAlpha, "GuiAlpha", GuiFragment},
        {ShaderKind::GuiGrayScale, "GuiGrayScale", GrayscaleFragment},
        {ShaderKind::GuiGrayScaleAlpha, "GuiGrayScaleAlpha", GrayscaleFragment},
        // The glows and the magnet's waves: the picture tinted by "_Color", faded by "_Alpha".
        {ShaderKind::GuiColorAlpha, "GuiColorAlpha", GuiFragment},
        {ShaderKind::VertexColor, "VertexColor", VertexColorFragment},
        {ShaderKind::GuiBoostBlend, "GuiBoostBlend", BoostBlendFragment},
        {ShaderKind::GuiCircleAlpha, "GuiCircleAlpha", CircleAlphaFragment},
        // The stage's backplate and platform glows: the picture tinted by the mesh's vertex colours,
        // its light running in waves.
        {ShaderKind::ColorizedVertexGlow, "ColorizedVertexGlow", VertexGlowFragment},
        {ShaderKind::Text, "Text", TextFragment},
        {ShaderKind::Tile, "Tile", TileFragment},
        {ShaderKind::Particle, "Particle", ParticleFragment},
        {ShaderKind::EnvironmentObject, "EnvironmentObject", EnvironmentObjectFragment},
        {ShaderKind::Avatar, "Avatar", AvatarFragment, AvatarFragmentBody},
        {ShaderKind::AvatarLight, "AvatarLight", AvatarLightFragment, AvatarFragmentBody},
    };
    for (const auto& entry : programs) {
        std::string error;
        mByKind[static_cast<size_t>(entry.kind)] = Make(entry.name, entry.fragment, error, entry.functions);
        // A kind whose program fails draws plain, like a kind without one.
        if (!mByKind[static_cast<size_t>(entry.kind)]) Log::Error("GL backend: " + error);
    }
    return true;
}

GlProgram& GlPrograms::For(std::optional<ShaderKind> iKind, const std::string& iShaderName) {
    if (!iKind || *iKind == ShaderKind::Count) return *mPlain;
    const size_t index = static_cast<size_t>(*iKind);
    if (mByKind[index]) return *mByKind[index];
    if (!mWarned[index]) {
        mWarned[index] = true;
        Log::Warning("GL backend: no program for the shader \"" + iShaderName + "\"; drawn plain");
    }
    return *mPlain;
}

}  // namespace grim
