/*
 * Turns a vertex and a fragment source into one linked program, then looks up its uniform
 * locations and ties its samplers to texture units. Build compiles both stages through Compile,
 * which reports failure as shader 0, and passes the driver's text from InfoLog back in outError.
 * Building and destroying both call GL, so the context must be current for each.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/render/gl/Gl.h"

namespace grim {

namespace {
std::string InfoLog(GLuint iObject, bool iIsProgram) {
    GLint length = 0;
    iIsProgram ? glGetProgramiv(iObject, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(iObject, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log. One zeroed
    // byte at least keeps data() a valid empty string in that case.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    iIsProgram ? glGetProgramInfoLog(iObject, length, nullptr, text.data())
               : glGetShaderInfoLog(iObject, length, nullptr, text.data());
    return text.data();
}

// Returns a shader the caller must delete, or 0 with outError set; on success outError is left
// untouched.
GLuint Compile(GLenum iStage, const std::string& iSource, std::string& outError) {
    const GLuint shader = glCreateShader(iStage);
    const char* source = iSource.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        outError = (iStage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

// The first stage that fails ends the build, so outError holds the log of one stage, not of both.
std::unique_ptr<GlProgram> GlProgram::Build(const std::string& iVertex, const std::string& iFragment,
                                            std::string& outError) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, iVertex, outError);
    if (!vertex) return nullptr;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, iFragment, outError);
    if (!fragment) {
        // No program owns the vertex shader yet, so it has to be freed by hand here.
        glDeleteShader(vertex);
        return nullptr;
    }
    // From here the unique_ptr owns the program id, so the early return after a failed link
    // deletes it through the destructor.
    std::unique_ptr<GlProgram> program(new GlProgram());
    program->mId = glCreateProgram();
    glAttachShader(program->mId, vertex);
    glAttachShader(program->mId, fragment);
    glLinkProgram(program->mId);
    // An attached shader is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program->mId, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        outError = "link: " + InfoLog(program->mId, true);
        return nullptr;
    }
    const GLuint id = program->mId;
    Uniforms& u = program->mUniforms;
    // A name the linker finds unused gives -1 too, even if the source declares it. The strings
    // must match the GLSL declarations exactly, as a mismatch also gives just -1.
    u.model = glGetUniformLocation(id, "uModel");
    u.view = glGetUniformLocation(id, "uView");
    u.projection = glGetUniformLocation(id, "uProjection");
    u.skinned = glGetUniformLocation(id, "uSkinned");
    u.bones = glGetUniformLocation(id, "uBones");
    u.mainTex = glGetUniformLocation(id, "uMainTex");
    u.lightMap = glGetUniformLocation(id, "uLightMap");
    u.color = glGetUniformLocation(id, "uColor");
    u.alpha = glGetUniformLocation(id, "uAlpha");
    u.shadow = glGetUniformLocation(id, "uShadow");
    u.lerpPower = glGetUniformLocation(id, "uLerpPower");
    u.subTex = glGetUniformLocation(id, "uSubTex");
    u.mask = glGetUniformLocation(id, "uMask");
    u.maskInverted = glGetUniformLocation(id, "uMaskInverted");
    u.lerp = glGetUniformLocation(id, "uLerp");
    u.waveAlpha = glGetUniformLocation(id, "uWaveAlpha");
    u.speed = glGetUniformLocation(id, "uSpeed");
    u.waveLength = glGetUniformLocation(id, "uWaveLength");
    u.time = glGetUniformLocation(id, "uTime");
    u.fogEnabled = glGetUniformLocation(id, "uFogEnabled");
    u.fogColor = glGetUniformLocation(id, "uFogColor");
    u.fogStart = glGetUniformLocation(id, "uFogStart");
    u.fogEnd = glGetUniformLocation(id, "uFogEnd");
    // Samplers read fixed texture units.
    glUseProgram(id);
    // glUniform writes to the program in use, hence the glUseProgram around these lines. The units
    // are kept in the program and must match those GlRenderBackend::Draw binds its textures to.
    if (u.mainTex >= 0) glUniform1i(u.mainTex, 0);
    if (u.lightMap >= 0) glUniform1i(u.lightMap, 1);
    if (u.subTex >= 0) glUniform1i(u.subTex, 2);
    glUseProgram(0);
    return program;
}

GlProgram::~GlProgram() {
    if (mId) glDeleteProgram(mId);
}

}  // namespace grim
