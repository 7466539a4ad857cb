/*
 * Opens an OpenGL context through EGL and makes it current on the calling thread, so GL calls can
 * follow as soon as Create returns. The steps depend on each other: display, initialisation,
 * config, API, context, optional surface, then make current. Each handle is stored in the object
 * once it exists, so a failure at a later step returns null and the destructor undoes what was
 * done so far.
 */
#include "engine/render/gl/EglOffscreenContext.h"

#include <cstdio>
#include <cstring>

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace grim {

namespace {
// Has to run straight after the failed call, because eglGetError reports the latest EGL call on
// this thread and then resets the error.
std::string EglFailure(const char* iWhat) {
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(iWhat) + " failed (EGL error " + code + ")";
}

// Matches whole names in a space-separated list. Looking for EGL_KHR_image in "EGL_KHR_image_base
// EGL_KHR_image", the first hit is followed by an underscore and skipped, and the second ends the
// string and counts. A null list has no extensions.
bool HasExtension(const char* iList, const char* iName) {
    if (!iList) return false;
    const size_t length = std::strlen(iName);
    for (const char* at = std::strstr(iList, iName); at; at = std::strstr(at + 1, iName)) {
        const bool startsWord = at == iList || at[-1] == ' ';
        if (startsWord && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

EGLDisplay OpenDisplay() {
    // Extensions that exist before any display are asked for with EGL_NO_DISPLAY; where EGL lacks
    // such a query it returns null and the default display is used.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}
}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(std::string& outError) {
    std::unique_ptr<EglOffscreenContext> context(new EglOffscreenContext());
    EGLDisplay display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) {
        outError = "no EGL display";
        return nullptr;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        outError = EglFailure("eglInitialize");
        return nullptr;
    }
    // Set only after initialisation succeeds, since the destructor takes a null display to mean
    // there is nothing to undo.
    context->mDisplay = display;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // The call can succeed with no matching config, so the count is tested as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        outError = "no EGL config for an OpenGL pbuffer";
        return nullptr;
    }
    // The bound API decides what eglCreateContext makes, and EGL starts out with OpenGL ES, so
    // this has to come first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        outError = EglFailure("eglBindAPI(OpenGL)");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext eglContext = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (eglContext == EGL_NO_CONTEXT) {
        outError = EglFailure("eglCreateContext(OpenGL 3.3 core)");
        return nullptr;
    }
    context->mContext = eglContext;
    EGLSurface surface = EGL_NO_SURFACE;
    // With this extension the surface stays EGL_NO_SURFACE; otherwise a one-pixel pbuffer is there
    // just to make the context current.
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            outError = EglFailure("eglCreatePbufferSurface");
            return nullptr;
        }
        context->mSurface = surface;
    }
    if (!eglMakeCurrent(display, surface, surface, eglContext)) {
        outError = EglFailure("eglMakeCurrent");
        return nullptr;
    }
    return context;
}

EglOffscreenContext::~EglOffscreenContext() {
    if (!mDisplay) return;
    // A context that is still current would only be marked for deletion, so it is let go before it
    // is destroyed.
    eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (mSurface) eglDestroySurface(mDisplay, mSurface);
    if (mContext) eglDestroyContext(mDisplay, mContext);
#ifndef GRIMSTRIDE_SANITIZE
    // Mesa's teardown trips the sanitizers; the process ends soon after anyway.
    eglTerminate(mDisplay);
#endif
}

}  // namespace grim
