// The game's executable: parses the command line and runs the app.
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    // Loading decodes and drops many buffers of a few hundred kilobytes: they stay in the heap for the
    // next one instead of being mapped, faulted in and unmapped each time. Heaps grow in large steps,
    // since each step stops every thread's page faults for a moment.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 8 << 20);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    grim::AppOptions options;
    std::string error;
    if (!grim::CommandLine::Parse(arguments, options, error)) {
        std::fprintf(stderr, "grimstride: %s\n%s", error.c_str(), grim::CommandLine::HelpText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(grim::CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    return grim::Application(options).Run();
}
