#pragma once

// The board's element families as the road meets them, read from the one list the level generator
// writes (resources/Levels/MainFamilies.json): each family's name, piece ids and the main level
// that introduces it, in road order, and the piece types made only in play. A piece type of the
// game's definitions stands in one family, among the pieces made in play, or among the old ids.

#include "BuildPaths.h"
#include "core/json/JsonText.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

struct ElementFamily {
    std::string key;
    std::string name;
    std::vector<std::string> pieceIds;
    int level = 0; // the main level that introduces it
};

struct MainFamilyList {
    std::vector<ElementFamily> families;
    // Made only in play, by the piece beside each.
    std::map<std::string, std::string> madeInPlay;
    // Old ids that earlier level data holds, with the id that replaced each.
    std::map<std::string, std::string> oldIds;
};

namespace ElementFamiliesDetail {

inline const KorvaneModules::JSON::Value& Member(const KorvaneModules::JSON::Value& object, const char* key) {
    const auto* table = object.AsObject();
    const auto* value = table != nullptr ? table->Find(key) : nullptr;
    if (value == nullptr) throw std::runtime_error(std::string("MainFamilies.json: no \"") + key + "\"");
    return *value;
}

inline std::string Text(const KorvaneModules::JSON::Value& value) {
    if (value.AsString() == nullptr) throw std::runtime_error("MainFamilies.json: a text expected");
    return *value.AsString();
}

inline std::map<std::string, std::string> TextTable(const KorvaneModules::JSON::Value& value) {
    std::map<std::string, std::string> out;
    if (value.AsObject() == nullptr) throw std::runtime_error("MainFamilies.json: a table expected");
    for (const auto& [key, text] : *value.AsObject())
        out.emplace(key.str(), Text(text));
    return out;
}

inline MainFamilyList Read() {
    const auto path = std::filesystem::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / "MainFamilies.json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto list = KorvaneModules::JSON::JsonText::Read(text.str());
    if (!list) throw std::runtime_error("MainFamilies.json cannot be read: " + path.string());
    MainFamilyList out;
    const auto* families = Member(*list, "families").AsArray();
    if (families == nullptr) throw std::runtime_error("MainFamilies.json: \"families\" is no list");
    for (const auto& entry : *families) {
        ElementFamily family{Text(Member(entry, "family")),
                             Text(Member(entry, "name")),
                             {},
                             static_cast<int>(Member(entry, "level").AsFiniteNumber().value_or(0))};
        const auto* pieces = Member(entry, "pieces").AsArray();
        if (pieces == nullptr)
            throw std::runtime_error("MainFamilies.json: " + family.key + " has no pieces");
        for (const auto& id : *pieces)
            family.pieceIds.push_back(Text(id));
        out.families.push_back(std::move(family));
    }
    out.madeInPlay = TextTable(Member(*list, "madeInPlay"));
    out.oldIds = TextTable(Member(*list, "oldIds"));
    return out;
}

} // namespace ElementFamiliesDetail

inline const MainFamilyList& MainFamilies() {
    static const MainFamilyList list = ElementFamiliesDetail::Read();
    return list;
}

inline const std::vector<ElementFamily>& ElementFamilies() {
    return MainFamilies().families;
}

// Made only in play, by the piece beside each; the old ids too, which no level places.
inline const std::map<std::string, std::string>& PiecesMadeInPlay() {
    static const std::map<std::string, std::string> made = [] {
        auto all = MainFamilies().madeInPlay;
        all.insert(MainFamilies().oldIds.begin(), MainFamilies().oldIds.end());
        return all;
    }();
    return made;
}

} // namespace TestSupport
