/*
 * Turns the sound manifest's XML into nested AudioGroup values. ReadAudioGroupFile loads the text
 * asset and hands its text to ReadManifestText, which parses it, checks the root and walks down
 * through ReadGroup and ReadSubGroup. Each level picks children by element name, so name may stand
 * before or after the lists, while groups and clips keep their file order.
 */
#include "game/framework/AudioClipsManifestReader.h"

#include <cstring>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameError.h"
#include "engine/platform/XmlDocument.h"

namespace grim {

namespace {

// The type is checked because comments and text are child nodes too. Names must match in case.
bool Named(pugi::xml_node iNode, const char* iName) {
    return iNode.type() == pugi::node_element && std::strcmp(iNode.name(), iName) == 0;
}

AudioSubGroup ReadSubGroup(pugi::xml_node iElement) {
    AudioSubGroup subGroup;
    for (pugi::xml_node child : iElement.children()) {
        if (Named(child, "name")) {
            // If name is repeated the last one wins, whereas a second clipNames adds to the same
            // list.
            subGroup.name = child.text().as_string();
        } else if (Named(child, "clipNames")) {
            for (pugi::xml_node clip : child.children()) {
                if (Named(clip, "string")) subGroup.clipNames.emplace_back(clip.text().as_string());
            }
        }
    }
    return subGroup;
}

AudioGroup ReadGroup(pugi::xml_node iElement) {
    AudioGroup group;
    for (pugi::xml_node child : iElement.children()) {
        if (Named(child, "name")) {
            group.name = child.text().as_string();
        } else if (Named(child, "subGroups")) {
            for (pugi::xml_node subGroup : child.children()) {
                if (Named(subGroup, "AudioSubGroup")) group.subGroups.push_back(ReadSubGroup(subGroup));
            }
        }
    }
    return group;
}

}  // namespace

std::optional<std::vector<AudioGroup>> AudioClipsManifestReader::ReadAudioGroupFile() {
    std::shared_ptr<TextAsset> asset = AssetDatabase::Current().Load<TextAsset>(ManifestPath);
    // Only a missing asset gives nullopt; a manifest without groups gives an empty list.
    if (!asset) return std::nullopt;
    return ReadManifestText(asset->text(), ManifestPath);
}

std::vector<AudioGroup> AudioClipsManifestReader::ReadManifestText(const std::string& iText, const std::string& iPath) {
    XmlDocument document;
    std::string error;
    if (!document.Parse(iText, &error)) throw GameError("There is an error in XML document \"" + iPath + "\": " + error);
    // Nodes are handles into the document, so it must stay alive until the walk below is done.
    const pugi::xml_node root = document.root();
    if (!Named(root, "ArrayOfAudioGroup")) {
        throw GameError("There is an error in XML document \"" + iPath + "\": <" + root.name() +
                        "> was not expected, the root must be <ArrayOfAudioGroup>");
    }
    std::vector<AudioGroup> groups;
    for (pugi::xml_node child : root.children()) {
        if (Named(child, "AudioGroup")) groups.push_back(ReadGroup(child));
    }
    return groups;
}

}  // namespace grim
