// One run of the app: opens the log, builds the engine and its root script, steps the frames the
// options ask for and prints `frames: N` as the very last line of standard output.
#pragma once

#include "app/AppOptions.h"

namespace grim {

class Application {
public:
    explicit Application(AppOptions iOptions) : mOptions(std::move(iOptions)) {}
    // The process exit status.
    int Run();

private:
    AppOptions mOptions;
};

}  // namespace grim
