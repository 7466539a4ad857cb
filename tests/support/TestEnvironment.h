// What every test program shares: a fresh temporary folder per test case (removed afterwards) and
// the path of the built content pack.
#pragma once

#include <filesystem>
#include <string>

namespace grim::test {

// A new empty folder that lives until the test program exits.
std::filesystem::path MakeTempFolder(const std::string& iTag = "case");

// The content pack built by the default target (GRIMSTRIDE_ASSETS, set by ctest).
std::filesystem::path AssetsRoot();

}  // namespace grim::test
