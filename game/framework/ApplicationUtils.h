// The app's identity as the game sees it: the platform the build targets (always Android, which
// screens read), whether this is the editor or a touch device, the debug-build flag and the frame
// rate target. The app sets the touch flag from its command line.
#pragma once

namespace grim {

class ApplicationUtils {
public:
    enum class RuntimePlatform { Android = 0 };

    static RuntimePlatform platform() { return RuntimePlatform::Android; }
    static constexpr bool isEditor() { return false; }
#if defined(GRIMSTRIDE_DEBUG_BUILD)
    static constexpr bool isDebugBuild() { return true; }
#else
    static constexpr bool isDebugBuild() { return false; }
#endif
    // True when input comes as touches (a phone, or the desktop app with --touch).
    static bool isMobilePlatform();
    static void SetMobilePlatform(bool iMobile);
    static int targetFrameRate();
    static void SetTargetFrameRate(int iFramesPerSecond);

    struct State {
        bool mobilePlatform = false;
        int targetFrameRate = -1;
    };
};

}  // namespace grim
