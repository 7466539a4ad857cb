/*
 * Starts the opener as a child process and remembers its id until it has ended. Open never waits
 * for the child. Instead, Reap runs at the start of each Open and in the destructor to collect the
 * children that are done.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace grim {

DesktopUrlOpener::DesktopUrlOpener(std::string iProgram) : mProgram(std::move(iProgram)) {}

DesktopUrlOpener::~DesktopUrlOpener() { Reap(); }

bool DesktopUrlOpener::Open(const std::string& iAddress) {
    Reap();
    if (!CheckBeforeOpening(iAddress)) return false;
    // posix_spawnp wants writable argument strings, hence the copies; the null pointer ends the
    // list.
    std::string program = mProgram;
    std::string address = iAddress;
    char* arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        Log::Error("UrlOpener: unable to start " + mProgram + ": " + std::strerror(error));
        return false;
    }
    mChildren.push_back(child);
    // The address is a setting, and setting values stay out of the log.
    Log::Info("UrlOpener: opening an outside address");
    return true;
}

void DesktopUrlOpener::Reap() {
    std::erase_if(mChildren, [](pid_t iChild) {
        int status = 0;
        const pid_t done = waitpid(iChild, &status, WNOHANG);
        // A running child gives 0 and stays listed; ECHILD means there is nothing left to wait
        // for, so the id is dropped.
        return done == iChild || (done < 0 && errno == ECHILD);
    });
}

}  // namespace grim
