// The app's one command-line parser: every flag is declared in its table, with its help text.
// A bad or malformed flag is an error the app reports with exit status 2.
#pragma once

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace grim {

class CommandLine {
public:
    // False with outError set when the arguments cannot be used.
    static bool Parse(const std::vector<std::string>& iArguments, AppOptions& outOptions, std::string& outError);
    static std::string HelpText();
};

}  // namespace grim
