/*
 * Reads three JSON text assets from the resources, parses them into shared read-only objects and
 * keeps them in one cache per engine context. The getters go through LoadOnce, which loads on the
 * spot when a slot is empty, while AsyncLoadCache fills the same slots ahead of time through
 * LoadAhead. Both paths use the same parse functions, so a database is built alike whichever comes
 * first.
 */
#include "board/visuals/assets/GameBoardAssets.h"

#include "board/assembly/GameBoardSettings.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/visuals/assets/LogCategory.h"
#include "board/visuals/assets/VisualPieceIndicatorsDatabase.h"
#include "board/visuals/goals/GoalPanel.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/ResourceRequest.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Context.h"

namespace BoardEngine {

namespace {

// Null marks a slot that holds nothing, whether it was never filled, was cleared or its load gave
// no result; LoadOnce treats these alike and loads again.
struct Caches {
    std::shared_ptr<const GameBoardSettings> gameBoardSettings;
    std::shared_ptr<const VisualGoalsPrefabDatabase> visualGoals;
    std::shared_ptr<const VisualPieceIndicatorsDatabase> pieceIndicators;
};

// The engine context's: the game reads each database once, and a test's own context starts with none.
Caches& Cache() {
    return System::Context::Get<Caches>();
}

// A missing key leaves the vector as it is and reports nothing. Kept entries stay in the order of
// the text, and repeated ids are not merged.
template <class Entry>
void ReadEntries(const SettingsReader& read, std::string_view key, std::vector<Entry>& into) {
    const auto* value = read.Find(key);
    if (value == nullptr) return;
    const auto* list = value->AsArray();
    if (list == nullptr) {
        read.Refuse(key, "is not a list; it is left empty");
        return;
    }
    for (const auto& item : *list) {
        const auto* object = item.AsObject();
        Entry entry;
        // An item that is no object leaves the entry blank, so the check below refuses it like one
        // that lacks a field.
        if (object != nullptr) {
            const SettingsReader field = read.At(*object);
            field.Text("id", entry.id, "is not a text");
            field.Text("path", entry.path, "is not a text");
        }
        if (entry.id.empty() || entry.path.empty()) {
            read.Refuse(key, "holds an entry without an id or a path; it is skipped");
            continue;
        }
        into.push_back(std::move(entry));
    }
}

std::shared_ptr<const VisualGoalsPrefabDatabase> VisualGoalsFromJson(std::string_view json) {
    const auto read =
        SettingsReader::Parse(json, "VisualGoalsDatabase", Logging::BoardAssetsLogCategory::Instance(),
                              "no goal visuals are known");
    if (!read) return nullptr;
    // Parsed text with neither list still gives a database, an empty one, and LoadOnce keeps it.
    auto database = std::make_shared<VisualGoalsPrefabDatabase>();
    ReadEntries(*read, "staticGoals", database->staticGoals);
    ReadEntries(*read, "animatingGoals", database->animatingGoals);
    return database;
}

std::shared_ptr<const GameBoardSettings> SettingsFrom(const std::shared_ptr<Engine::TextAsset>& asset) {
    return asset != nullptr ? GameBoardSettings::FromJson(asset->text()) : nullptr;
}
std::shared_ptr<const VisualGoalsPrefabDatabase> GoalsFrom(const std::shared_ptr<Engine::TextAsset>& asset) {
    return asset != nullptr ? VisualGoalsFromJson(asset->text()) : nullptr;
}
std::shared_ptr<const VisualPieceIndicatorsDatabase>
IndicatorsFrom(const std::shared_ptr<Engine::TextAsset>& asset) {
    return asset != nullptr ? VisualPieceIndicatorsDatabase::FromJson(asset->text()) : nullptr;
}

// The slot comes back by reference, but the getters return by value, so a caller's copy outlives
// ClearCache.
template <class T, class Parse>
const std::shared_ptr<const T>& LoadOnce(std::shared_ptr<const T>& cache, const char* path, Parse parse) {
    if (cache == nullptr) cache = parse(Engine::Resources::Load<Engine::TextAsset>(path));
    return cache;
}

// Takes the slot by pointer because the routine runs on after this call returns; the slot has to
// live until it ends. It loads even when the slot is filled, and a null result leaves the old
// value there.
template <class T, class Parse>
Fibers::Routine LoadAhead(std::shared_ptr<const T>* cache, const char* path, Parse parse) {
    auto request = Engine::Resources::LoadAsync<Engine::TextAsset>(path);
    while (!request->isDone())
        co_yield nullptr;
    // What this request produced wins over a read made meanwhile.
    if (auto loaded = parse(request->asset())) *cache = std::move(loaded);
}

} // namespace

// The result points into the vector: it is good while the database lives and the vector is not
// changed.
const VisualPieceIndicatorEntry*
VisualPieceIndicatorsDatabase::GetPieceIndicator(std::string_view pieceId) const {
    for (const auto& entry : pieceIndicators)
        if (entry.pieceId == pieceId) return &entry;
    return nullptr;
}

std::shared_ptr<VisualPieceIndicatorsDatabase>
VisualPieceIndicatorsDatabase::FromJson(std::string_view json) {
    const auto read =
        SettingsReader::Parse(json, "VisualPieceIndicatorsDatabase",
                              Logging::BoardAssetsLogCategory::Instance(), "no indicators are known");
    if (!read) return nullptr;
    auto database = std::make_shared<VisualPieceIndicatorsDatabase>();
    // The text names the fields id and path, as the goal lists do, so they are read in that shape
    // and then moved into pieceId and templatePath.
    std::vector<BaseResourcePieceEntry> entries;
    ReadEntries(*read, "pieceIndicators", entries);
    for (auto& entry : entries)
        database->pieceIndicators.push_back({std::move(entry.id), std::move(entry.path)});
    return database;
}

std::shared_ptr<const GameBoardSettings> GameBoardAssets::GetGameBoardSettings() const {
    return LoadOnce(Cache().gameBoardSettings, GameBoardSettingsPath, SettingsFrom);
}

std::shared_ptr<const VisualGoalsPrefabDatabase> GameBoardAssets::GetVisualGoalsPrefabDatabase() const {
    return LoadOnce(Cache().visualGoals, VisualGoalsDatabasePath, GoalsFrom);
}

std::shared_ptr<const VisualPieceIndicatorsDatabase>
GameBoardAssets::GetVisualPieceIndicatorsDatabase() const {
    return LoadOnce(Cache().pieceIndicators, VisualPieceIndicatorsDatabasePath, IndicatorsFrom);
}

Fibers::Routine GameBoardAssets::AsyncLoadCache() {
    // Taken once, so all three loads fill the context the routine began in.
    Caches& caches = Cache();
    co_yield LoadAhead(&caches.gameBoardSettings, GameBoardSettingsPath, SettingsFrom);
    co_yield LoadAhead(&caches.visualGoals, VisualGoalsDatabasePath, GoalsFrom);
    co_yield LoadAhead(&caches.pieceIndicators, VisualPieceIndicatorsDatabasePath, IndicatorsFrom);
    // Tests the slots and not the loads, so a value a getter read earlier counts too.
    if (caches.gameBoardSettings != nullptr && caches.visualGoals != nullptr &&
        caches.pieceIndicators != nullptr)
        Engine::Debug::Log("GameBoardAssets: All assets loaded into cache.");
}

// Empties the slots in place, so the pointers a running AsyncLoadCache holds stay valid and its
// later loads still fill them.
void GameBoardAssets::ClearCache() {
    Cache() = Caches();
}

} // namespace BoardEngine
