// What every fuzz target shares: a quiet log (findings are crashes, not messages) and a scratch
// folder for loaders that read files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"

namespace grim {

class FuzzSetup {
public:
    static void Quiet() { Log::SetEchoWhenUnheard(false); }

    // A folder of this process under $TMPDIR, made on first use. libFuzzer ends without running
    // exit handlers, so the fuzz tests point TMPDIR at a folder of their own that they remove.
    static const std::filesystem::path& Scratch() {
        static const std::filesystem::path sFolder = [] {
            const std::filesystem::path folder =
                std::filesystem::temp_directory_path() / ("grimstride-fuzz-" + std::to_string(getpid()));
            std::filesystem::create_directories(folder);
            return folder;
        }();
        return sFolder;
    }

    // Writes the input as a file under the scratch folder and returns its path.
    static std::filesystem::path WriteFile(const std::string& iName, const uint8_t* iData, size_t iSize) {
        const std::filesystem::path file = Scratch() / iName;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(iData),
                                                                      static_cast<std::streamsize>(iSize));
        return file;
    }
};

}  // namespace grim
