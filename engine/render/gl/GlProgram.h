// One linked GLSL 330 program with the locations of the uniforms every program of the backend may
// declare (-1 for those it does not). Built by GlPrograms from the shared vertex stage and a
// fragment stage per shader kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace grim {

class GlProgram {
public:
    struct Uniforms {
        int model = -1;
        int view = -1;
        int projection = -1;
        int skinned = -1;
        int bones = -1;
        int mainTex = -1;
        int lightMap = -1;
        int color = -1;
        int alpha = -1;
        // The tile shade an avatar stands in ("_Shadow").
        int shadow = -1;
        // The monster's end-of-effect blend ("_LerpPower").
        int lerpPower = -1;
        // The boost icon's full picture and the share of it shown ("_SubTex", "_Mask", "_MaskInverted").
        int subTex = -1;
        int mask = -1;
        int maskInverted = -1;
        // The grey share of a grayscale picture ("_Lerp": 1 all grey).
        int lerp = -1;
        // The vertex glow's travelling bands ("_WaveAlpha", "_Speed", "_WaveLength") and the clock
        // they move by.
        int waveAlpha = -1;
        int speed = -1;
        int waveLength = -1;
        int time = -1;
        int fogEnabled = -1;
        int fogColor = -1;
        int fogStart = -1;
        int fogEnd = -1;
    };

    // Null with outError holding the driver's log when a stage does not compile or link.
    static std::unique_ptr<GlProgram> Build(const std::string& iVertex, const std::string& iFragment,
                                            std::string& outError);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return mId; }
    const Uniforms& uniforms() const { return mUniforms; }
    // The camera whose matrices and fog the program holds (so they are set once per camera).
    uint64_t cameraStamp = 0;

private:
    GlProgram() = default;
    unsigned mId = 0;
    Uniforms mUniforms;
};

}  // namespace grim
