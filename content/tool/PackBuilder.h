// Makes the asset root from the pack's sources: readable files are copied, recipes are turned into
// the binary files they describe, and files the sources no longer produce are removed. It lists the
// files it made for the game's asset index. Files are written only when their bytes change, so a
// build that changes nothing touches nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace grim {

class PackBuilder {
public:
    PackBuilder(std::filesystem::path iSource, std::filesystem::path iOutput);

    // False after printing every failure to standard error.
    bool Run();

private:
    bool Produce(const std::filesystem::path& iSourceFile, std::vector<uint8_t>& outBytes, std::string& outError) const;
    bool Write(const std::filesystem::path& iFile, const std::vector<uint8_t>& iBytes) const;

    std::filesystem::path mSource;
    std::filesystem::path mOutput;
};

}  // namespace grim
