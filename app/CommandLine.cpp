/*
 * Turns the argument list into AppOptions by looking each name up in one table of flags, which
 * HelpText also prints, so the two cannot drift apart. Parse splits off or fetches the value, then
 * hands it to the entry's apply function, which checks and stores it, with the small parsers above
 * the table doing the number work. Rules that involve several flags are checked once all arguments
 * are read. On failure the options may already hold the flags read before the bad one.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace grim {

namespace {

struct Flag {
    const char* name;
    const char* argument;  // null for a switch
    const char* help;
    // Stores the value and returns false when it is unusable; a switch is given an empty string
    // and returns the true it just assigned.
    std::function<bool(AppOptions&, const std::string&)> apply;
};

template <typename T>
bool ParseNumber(const std::string& iText, T& outValue) {
    const char* end = iText.data() + iText.size();
    auto [ptr, error] = std::from_chars(iText.data(), end, outValue);
    // The number must fill the text: for "12x" parsing stops at the x and fails here, although
    // outValue already holds 12. Overflow, a leading space or a plus sign fails too.
    return error == std::errc() && ptr == end && !iText.empty();
}

bool ParseFloat(const std::string& iText, float& outValue) {
    // stof throws on text without a number and on values out of float's range; both become a plain
    // false.
    try {
        size_t used = 0;
        outValue = std::stof(iText, &used);
        // "0.5s" uses 3 of 4 characters and is refused, as are "inf" and "nan", which stof itself
        // accepts.
        return used == iText.size() && std::isfinite(outValue);
    } catch (...) {
        return false;
    }
}

// "WxH" with both sides 1..MaxWindowSide pixels and at most MaxWindowPixels in all.
bool ParseSize(const std::string& iText, int& outWidth, int& outHeight) {
    const size_t x = iText.find_first_of("xX");
    int width = 0;
    int height = 0;
    if (x == std::string::npos || !ParseNumber(iText.substr(0, x), width) || !ParseNumber(iText.substr(x + 1), height)) {
        return false;
    }
    // 8192x2048 is exactly the 16777216 pixels allowed, while 8192x2049 passes the side limits and
    // fails on the area.
    if (width < 1 || height < 1 || width > AppOptions::MaxWindowSide || height > AppOptions::MaxWindowSide ||
        static_cast<int64_t>(width) * height > AppOptions::MaxWindowPixels) {
        return false;
    }
    outWidth = width;
    outHeight = height;
    return true;
}

// "PATH@FRAME": the last '@' splits, so a path may hold one; frames count from 1.
bool ParseScreenshot(const std::string& iText, AppOptions& ioOptions) {
    const size_t at = iText.rfind('@');
    AppOptions::ScreenshotRequest request;
    if (at == std::string::npos || at == 0 || !ParseNumber(iText.substr(at + 1), request.frame) || request.frame < 1) {
        return false;
    }
    request.path = iText.substr(0, at);
    ioOptions.screenshots.push_back(std::move(request));
    return true;
}

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> sFlags = {
        {"--help", nullptr, "print this help and exit", [](AppOptions& o, const std::string&) { return o.help = true; }},
        {"--headless", nullptr, "run without a window (needs --frames)",
         [](AppOptions& o, const std::string&) { return o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](AppOptions& o, const std::string& v) {
             int64_t frames = 0;
             // Zero is accepted: the run then steps no frame.
             if (!ParseNumber(v, frames) || frames < 0) return false;
             o.frames = frames;
             return true;
         }},
        {"--dt", "SECONDS", "the delta of every headless frame (default 1/60)",
         [](AppOptions& o, const std::string& v) { return ParseFloat(v, o.dt) && o.dt > 0.0f && o.dt <= 10.0f; }},
        {"--realtime", nullptr, "pace headless frames to the wall clock",
         [](AppOptions& o, const std::string&) { return o.realtime = true; }},
        {"--seed", "N", "seed of the random generator",
         [](AppOptions& o, const std::string& v) {
             uint64_t seed = 0;
             if (!ParseNumber(v, seed)) return false;
             o.seed = seed;
             return true;
         }},
        {"--log", "FILE", "write the log to FILE instead of standard error",
         [](AppOptions& o, const std::string& v) {
             o.logFile = v;
             return !v.empty();
         }},
        {"--window", "WxH", "window size in pixels, also the headless screen's (default 540x960)",
         [](AppOptions& o, const std::string& v) { return ParseSize(v, o.windowWidth, o.windowHeight); }},
        {"--screenshot", "PATH@FRAME", "write frame FRAME (from 1) as a PNG picture; repeatable",
         [](AppOptions& o, const std::string& v) { return ParseScreenshot(v, o); }},
        {"--assets", "DIR", "the content pack (default: <executable's folder>/../assets)",
         [](AppOptions& o, const std::string& v) {
             o.assetsFolder = v;
             return !v.empty();
         }},
        {"--report", "FILE", "write facts about the game as one JSON object at exit",
         [](AppOptions& o, const std::string& v) {
             o.reportFile = v;
             return !v.empty();
         }},
        {"--data", "DIR", "the data folder (profile, settings, cloud stand-in)",
         [](AppOptions& o, const std::string& v) {
             o.dataFolder = v;
             return !v.empty();
         }},
        {"--input", "FILE", "replay the input file FILE (one event per line: FRAME EVENT ARGS)",
         [](AppOptions& o, const std::string& v) {
             o.inputFile = v;
             return !v.empty();
         }},
        {"--touch", nullptr, "the mouse is the first finger of a touch screen",
         [](AppOptions& o, const std::string&) { return o.touch = true; }},
    };
    return sFlags;
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& iArguments, AppOptions& outOptions, std::string& outError) {
    for (size_t i = 0; i < iArguments.size(); ++i) {
        std::string name = iArguments[i];
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--log=a=b" names the file a=b.
        if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& candidate : Flags()) {
            if (name == candidate.name) flag = &candidate;
        }
        if (!flag) {
            outError = "unknown argument '" + iArguments[i] + "'";
            return false;
        }
        if (flag->argument) {
            if (!inlineValue) {
                if (i + 1 >= iArguments.size()) {
                    outError = name + " needs " + flag->argument;
                    return false;
                }
                // The next argument is taken whole, even with leading dashes, and the index moves
                // past it so it is not read as a flag.
                value = iArguments[++i];
            }
        } else if (inlineValue) {
            outError = name + " takes no value";
            return false;
        }
        if (!flag->apply(outOptions, value)) {
            outError = "bad value '" + value + "' for " + name;
            return false;
        }
    }
    // Help wins over the rule below, so "--help --headless" is accepted without --frames.
    if (outOptions.help) return true;
    // Tested after the loop so that the order of flags does not matter; Application reads the
    // frame count of a headless run without checking it.
    if (outOptions.headless && !outOptions.frames) {
        outError = "--headless needs --frames N";
        return false;
    }
    return true;
}

std::string CommandLine::HelpText() {
    std::string text = "usage: grimstride [options]\n\n";
    for (const Flag& flag : Flags()) {
        std::string left = std::string("  ") + flag.name + (flag.argument ? std::string(" ") + flag.argument : "");
        // Pads short entries so the help texts line up; "  --screenshot PATH@FRAME" is 25
        // characters long and keeps its length, which puts its help one column further right.
        if (left.size() < 24) left.resize(24, ' ');
        text += left + " " + flag.help + "\n";
    }
    return text;
}

}  // namespace grim
