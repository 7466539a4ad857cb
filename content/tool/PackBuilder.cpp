/*
 * Turns a tree of sources into a pack folder in one pass. Run first makes sure the target may be
 * written, then passes each source through Produce, which yields bytes in memory, and Write, which
 * puts them on disk. The set of relative paths gathered on the way drives the rest: it catches two
 * sources with one name, becomes the file list, and tells the final sweep what to keep. A source
 * that fails is reported and skipped, so one run shows the other failures too.
 */
#include "content/tool/PackBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "content/tool/MeshMaker.h"
#include "engine/assets/AssetDatabase.h"
#include "content/tool/PictureMaker.h"
#include "content/tool/SoundMaker.h"

namespace grim {

namespace {

constexpr const char* RecipeExtension = ".recipe";
// Marks a folder this tool made, so it never cleans a folder it does not own.
constexpr const char* Marker = ".grimstride-pack";

// An empty file succeeds with no bytes. When the file cannot be opened, outBytes keeps what it
// held.
bool ReadBytes(const std::filesystem::path& iFile, std::vector<uint8_t>& outBytes) {
    std::ifstream stream(iFile, std::ios::binary);
    if (!stream) return false;
    outBytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad();
}

}  // namespace

PackBuilder::PackBuilder(std::filesystem::path iSource, std::filesystem::path iOutput)
    : mSource(std::move(iSource)), mOutput(std::move(iOutput)) {}

bool PackBuilder::Run() {
    std::error_code error;
    if (!std::filesystem::is_directory(mSource, error)) {
        std::fprintf(stderr, "grimstride_pack: no pack sources at %s\n", mSource.string().c_str());
        return false;
    }
    // A missing or empty folder is accepted; one with content must carry the marker, because the
    // sweep below deletes whatever this run did not produce.
    if (std::filesystem::exists(mOutput, error) && !std::filesystem::is_empty(mOutput, error) &&
        !std::filesystem::exists(mOutput / Marker, error)) {
        std::fprintf(stderr, "grimstride_pack: %s is not a pack folder; refusing to write there\n", mOutput.string().c_str());
        return false;
    }
    std::filesystem::create_directories(mOutput, error);
    // The marker goes in before any output, so a run that stops halfway leaves a folder the next
    // run still accepts.
    std::ofstream(mOutput / Marker).put('\n');
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mSource)) {
        if (entry.is_regular_file()) sources.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting makes the winner of a name clash repeatable: "a.png"
    // comes before "a.png.recipe", so the recipe is the one reported.
    std::sort(sources.begin(), sources.end());

    bool ok = true;
    // Starting with the marker keeps it from the sweep. Names are claimed before Produce runs, so
    // a source that fails does not get its earlier output deleted.
    std::set<std::filesystem::path> produced = {Marker};
    for (const std::filesystem::path& source : sources) {
        std::filesystem::path relative = source.lexically_relative(mSource);
        // Only the last extension goes: "ui/a.png.recipe" gives "ui/a.png".
        if (relative.extension() == RecipeExtension) relative.replace_extension();
        if (!produced.insert(relative).second) {
            std::fprintf(stderr, "grimstride_pack: %s is produced twice\n", relative.string().c_str());
            ok = false;
            continue;
        }
        std::vector<uint8_t> bytes;
        std::string failure;
        if (!Produce(source, bytes, failure)) {
            std::fprintf(stderr, "grimstride_pack: %s: %s\n", source.string().c_str(), failure.c_str());
            ok = false;
            continue;
        }
        if (!Write(mOutput / relative, bytes)) {
            std::fprintf(stderr, "grimstride_pack: cannot write %s\n", (mOutput / relative).string().c_str());
            ok = false;
        }
    }

    // The game reads this list instead of walking the pack's folders.
    std::string list;
    for (const std::filesystem::path& file : produced) {
        if (file == Marker) continue;
        // The set is ordered and the separators are always '/', so unchanged sources give
        // identical list bytes.
        list.append(file.generic_string());
        list.push_back('\n');
    }
    // Added after the loop, so the list does not name itself but survives the sweep.
    produced.insert(AssetDatabase::FileListName);
    if (!Write(mOutput / AssetDatabase::FileListName, std::vector<uint8_t>(list.begin(), list.end()))) {
        std::fprintf(stderr, "grimstride_pack: cannot write %s\n", (mOutput / AssetDatabase::FileListName).string().c_str());
        ok = false;
    }

    // What no source produces any more goes, so the pack holds exactly what the sources say.
    std::vector<std::filesystem::path> stale;
    // Paths are collected first and removed afterwards, so the tree does not change under the
    // iterator.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mOutput, error)) {
        if (entry.is_regular_file() && !produced.count(entry.path().lexically_relative(mOutput))) stale.push_back(entry.path());
    }
    for (const std::filesystem::path& file : stale) std::filesystem::remove(file, error);
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mOutput, error)) {
        if (entry.is_directory()) folders.push_back(entry.path());
    }
    // Descending order puts "a/b" before "a", so a parent is tested after its emptied children are
    // gone.
    std::sort(folders.rbegin(), folders.rend());
    for (const std::filesystem::path& folder : folders) {
        if (std::filesystem::is_empty(folder, error)) std::filesystem::remove(folder, error);
    }
    return ok;
}

bool PackBuilder::Produce(const std::filesystem::path& iSourceFile, std::vector<uint8_t>& outBytes,
                          std::string& outError) const {
    if (!ReadBytes(iSourceFile, outBytes)) {
        outError = "cannot read the file";
        return false;
    }
    if (iSourceFile.extension() != RecipeExtension) return true;
    // With exceptions off, bad JSON comes back as a discarded value, tested below.
    const nlohmann::json recipe = nlohmann::json::parse(outBytes.begin(), outBytes.end(), nullptr, false);
    outBytes.clear();
    if (recipe.is_discarded() || !recipe.is_object()) {
        outError = "the recipe is not a JSON object";
        return false;
    }
    const std::string make = recipe.value("make", std::string());
    // The wanted output type is the inner extension: "a.png.recipe" has the stem "a.png", hence
    // ".png". It must agree with "make".
    const std::string output = iSourceFile.stem().extension().string();
    // The makers and the JSON accessors throw on bad members; catching here limits the damage to
    // this one file.
    try {
        if (make == "picture" && output == ".png") return PictureMaker::Make(recipe, outBytes, outError);
        if (make == "mesh" && output == ".mesh") return MeshMaker::Make(recipe, outBytes, outError);
        if (make == "sound" && output == ".wav") return SoundMaker::Make(recipe, outBytes, outError);
        if (make == "font" && output == ".ttf") {
            const std::string font = recipe.value("source", std::string());
            if (font.empty() || font.find('/') != std::string::npos || !ReadBytes(std::filesystem::path(GRIMSTRIDE_FONT_DIR) / font, outBytes)) {
                outError = "no font \"" + font + "\" in " GRIMSTRIDE_FONT_DIR;
                return false;
            }
            return true;
        }
    } catch (const std::exception& exception) {
        outError = exception.what();
        return false;
    }
    outError = "a recipe that makes \"" + make + "\" cannot give a " + output + " file";
    return false;
}

bool PackBuilder::Write(const std::filesystem::path& iFile, const std::vector<uint8_t>& iBytes) const {
    std::vector<uint8_t> existing;
    std::error_code error;
    if (std::filesystem::is_regular_file(iFile, error) && ReadBytes(iFile, existing) && existing == iBytes) return true;
    // An error here needs no check of its own: without the folder the stream cannot open, and the
    // result is false.
    std::filesystem::create_directories(iFile.parent_path(), error);
    std::ofstream stream(iFile, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(iBytes.data()), static_cast<std::streamsize>(iBytes.size()));
    return static_cast<bool>(stream);
}

}  // namespace grim
