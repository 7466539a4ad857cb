/*
 * Turns a recipe into a complete WAV file in memory. Make checks the recipe first, then computes
 * the samples from a running phase and an envelope, and finally writes header and samples through
 * the little-endian Put helpers. A rejected recipe sets outError and leaves outWav untouched; on
 * success its old contents are replaced.
 */
#include "content/tool/SoundMaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

namespace grim {

namespace {

constexpr double Pi = 3.14159265358979323846;

void Put16(std::vector<uint8_t>& ioFile, uint16_t iValue) {
    ioFile.push_back(static_cast<uint8_t>(iValue & 0xFF));
    ioFile.push_back(static_cast<uint8_t>(iValue >> 8));
}

void Put32(std::vector<uint8_t>& ioFile, uint32_t iValue) {
    Put16(ioFile, static_cast<uint16_t>(iValue & 0xFFFF));
    Put16(ioFile, static_cast<uint16_t>(iValue >> 16));
}

void PutTag(std::vector<uint8_t>& ioFile, const char* iTag) {
    for (int i = 0; i < 4; ++i) ioFile.push_back(static_cast<uint8_t>(iTag[i]));
}

}  // namespace

bool SoundMaker::Make(const nlohmann::json& iRecipe, std::vector<uint8_t>& outWav, std::string& outError) {
    const std::string wave = iRecipe.value("wave", std::string("sine"));
    const double frequency = iRecipe.value("frequency", 440.0);
    const double to = iRecipe.value("to", frequency);
    const double duration = iRecipe.value("duration", 0.2);
    const double volume = std::clamp(iRecipe.value("volume", 0.5), 0.0, 1.0);
    const double attack = std::max(iRecipe.value("attack", 0.005), 0.0);
    const double release = std::max(iRecipe.value("release", 0.05), 0.0);
    const int rate = iRecipe.value("sampleRate", 22050);
    // The limits also keep the 32-bit sizes below from overflowing: 30 s at 48000 Hz is 1440000
    // samples, or 2880000 bytes.
    if (duration <= 0.0 || duration > 30.0 || rate < 8000 || rate > 48000 || frequency <= 0.0 || to <= 0.0) {
        outError = "the sound's duration, rate or frequency is out of range";
        return false;
    }
    if (wave != "sine" && wave != "square" && wave != "triangle" && wave != "noise") {
        outError = "unknown wave \"" + wave + "\"";
        return false;
    }
    const auto count = static_cast<uint32_t>(duration * rate);
    std::vector<int16_t> samples(count);
    double phase = 0.0;
    // A fixed-seed generator, so the pack's bytes are the same on every build.
    uint32_t noise = 0x12345678u;
    for (uint32_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double current = frequency + (to - frequency) * (t / duration);
        // Phase counts cycles and is accumulated, not computed as current * t, so a sweep has no
        // jumps and hits its pitch: from 440 to 880 it is at 660 halfway. Dropping whole cycles
        // keeps it in [0, 1), as the square and triangle formulas need.
        phase += current / rate;
        phase -= std::floor(phase);
        double value = 0.0;
        if (wave == "sine") {
            value = std::sin(2.0 * Pi * phase);
        } else if (wave == "square") {
            value = phase < 0.5 ? 1.0 : -1.0;
        } else if (wave == "triangle") {
            value = 4.0 * std::fabs(phase - 0.5) - 1.0;
        } else {
            noise = noise * 1664525u + 1013904223u;
            value = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
        }
        double envelope = 1.0;
        if (attack > 0.0 && t < attack) envelope = t / attack;
        // The smaller ramp wins, so attack and release may overlap in a short sound. With duration
        // 0.2 and release 0.05, t = 0.175 gives half level.
        if (release > 0.0 && duration - t < release) envelope = std::min(envelope, (duration - t) / release);
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(value * envelope * volume, -1.0, 1.0) * 32767.0));
    }
    outWav.clear();
    const uint32_t dataBytes = count * 2;
    PutTag(outWav, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8, plus the data.
    // 4410 samples give 8820 data bytes and 8856 here.
    Put32(outWav, 36 + dataBytes);
    PutTag(outWav, "WAVE");
    PutTag(outWav, "fmt ");
    Put32(outWav, 16);
    Put16(outWav, 1);  // PCM
    Put16(outWav, 1);  // mono
    Put32(outWav, static_cast<uint32_t>(rate));
    Put32(outWav, static_cast<uint32_t>(rate) * 2);
    Put16(outWav, 2);
    Put16(outWav, 16);
    PutTag(outWav, "data");
    Put32(outWav, dataBytes);
    for (int16_t sample : samples) Put16(outWav, static_cast<uint16_t>(sample));
    return true;
}

}  // namespace grim
