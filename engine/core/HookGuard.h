// The engine's catch around every hook it calls: an exception is logged with its stack trace and
// the program carries on, so one failing object never ends a run.
#pragma once

#include <exception>
#include <string>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace grim {

class HookGuard {
public:
    // Runs iHook; false when it threw.
    template <typename F>
    static bool Run(F&& iHook) {
        try {
            iHook();
            return true;
        } catch (const GameError& error) {
            Log::Exception(error.what(), error.stackTrace());
        } catch (const std::exception& error) {
            Log::Exception(error.what(), {});
        } catch (...) {
            Log::Exception("Unknown exception", {});
        }
        return false;
    }
};

}  // namespace grim
