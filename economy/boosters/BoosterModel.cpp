/*
 * Loads the booster definitions, combines them with configured rules into live boosters and keeps
 * those in a registry. BoostersDatabase::Load reads the JSON entries, BoosterRegistrar wraps each
 * in a Booster with shared services, and other code then finds boosters by id or predicate. A
 * Booster looks up its rule at every question about price, amount or unlock level and falls back
 * to the entry's defaults. The analytics classes log purchases and activations from booster
 * events. GameCoreBoosters sorts the registry by activation mode once, so registration has to be
 * done before it is built.
 */
#include "economy/boosters/BoosterModel.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/json/ResourceFields.h"
#include "economy/boosters/LogCategory.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/items/catalogue/DrawnIcons.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>

namespace KorvaneModules::Boosters {

namespace {

using KorvaneLogging::Log;
namespace JSON = KorvaneModules::JSON;

// A drawn icon in the entry's colour, of the shape the display table gives the booster's item (a
// rocket, a hammer ...), so a button shows what the booster does.
SpritePtr DrawIcon(const std::string& name, Engine::Color color, const std::string& boosterId) {
    // A booster the display table does not list still gets an icon, drawn as a circle.
    const auto* entry = Client::InventoryItems::DisplayCatalogue::Shipped().FindItem(boosterId);
    return Client::InventoryItems::DrawnIcons::Draw(name, entry != nullptr ? entry->Shape : "circle", color);
}

// A booster file's fields: a value of the wrong kind is refused with its file and key.
struct EntryReader {
    // The file and the table are references, so a reader may live only as long as both; Load uses
    // it as a temporary within one call. The entry name is a copy and goes into messages.
    const JSON::ResourceFields& file;
    std::string entryName;
    const JSON::Hashtable& table;

    const std::string* Text(std::string_view key) const { return file.Text(table, entryName, key); }
    // A missing or refused number becomes 0, not the default of the metadata's field. The cast
    // drops any fraction: 12.9 gives 12.
    std::int32_t Int(std::string_view key) const {
        const auto number = file.Number(table, entryName, key);
        return number ? static_cast<std::int32_t>(*number) : 0;
    }
    bool Bool(std::string_view key) const { return file.Bool(table, entryName, key).value_or(false); }

    // An icon is {"name": ..., "color": [r, g, b]}; without a colour it is drawn grey.
    SpritePtr Icon(std::string_view key, const std::string& fallbackName,
                   const std::string& boosterId) const {
        const JSON::Hashtable* icon = file.Object(table, entryName, key);
        if (icon == nullptr) return nullptr;
        // Extends the entry's name by the key, so a refusal inside the icon points to the nested
        // object and not just to the entry.
        const std::string iconName = entryName + "." + std::string(key);
        const std::string* name = file.Text(*icon, iconName, "name");
        Engine::Color color(0.6f, 0.6f, 0.6f, 1.0f);
        // A list with fewer than three elements leaves the grey untouched. Elements after the
        // third are ignored and alpha stays 1, so [1, 0.5, 0, 0.2] gives an opaque orange.
        if (const JSON::ArrayList* list = file.List(*icon, iconName, "color"); list && list->size() >= 3) {
            auto at = [&](std::size_t i) {
                // One bad component does not discard the colour: it is reported and replaced by
                // 0.6 while the others count. ["x", 0.2, 0.1] becomes 0.6, 0.2, 0.1.
                const auto number = (*list)[i].AsFiniteNumber();
                if (!number)
                    file.Refuse(iconName, "color",
                                JSON::ResourceFields::KindOf((*list)[i]) + " where a number belongs at " +
                                    std::to_string(i));
                return static_cast<float>(number.value_or(0.6));
            };
            color = Engine::Color(at(0), at(1), at(2), 1.0f);
        }
        return DrawIcon(name ? *name : fallbackName, color, boosterId);
    }
};

// Only the id is required. Without a usable one the result is null and Load drops the entry; any
// other field that is missing falls back to a default.
std::shared_ptr<BoosterMetaData> ReadEntry(const EntryReader& r) {
    const std::string* id = r.file.Text(r.table, r.entryName, "id", JSON::ResourceFields::kEntryLeftOut);
    if (id == nullptr || id->empty()) return nullptr;
    auto entry = std::make_shared<BoosterMetaData>();
    entry->id = *id;
    // An absent text leaves the value that BoosterMetaData starts with.
    if (const std::string* name = r.Text("displayName")) entry->displayName = *name;
    if (const std::string* text = r.Text("description")) entry->description = *text;
    entry->supportsUnlimited = r.Bool("supportsUnlimited");
    entry->defaultCoinPrice = r.Int("defaultCoinPrice");
    entry->defaultGrantAmountOnPurchase = r.Int("defaultGrantAmountOnPurchase");
    entry->defaultUnlockLevel = r.Int("defaultUnlockLevel");
    // The id supplies the icon's name where the file gives none: "Hammer" leads to "Hammer_Icon"
    // and "Hammer_LockedIcon".
    entry->icon = r.Icon("icon", *id + "_Icon", *id);
    entry->lockedIcon = r.Icon("lockedIcon", *id + "_LockedIcon", *id);
    // Just the number 1 selects InGame. A missing mode reads as 0 and, like any other number,
    // means PreLevel.
    entry->activationMode =
        r.Int("activationMode") == 1 ? BoosterActivationMode::InGame : BoosterActivationMode::PreLevel;
    return entry;
}

// Order matters: the earliest match wins, and no match gives null.
template <class T, class P>
std::shared_ptr<T> FirstOf(const std::vector<std::shared_ptr<T>>& all, const P& predicate) {
    for (const auto& item : all) {
        if (predicate(item)) return item;
    }
    return nullptr;
}

} // namespace

// The result is never null. On a missing or unreadable file the caller gets an empty database, so
// loops over the boosters simply do nothing.
std::shared_ptr<BoostersDatabase> BoostersDatabase::Load(const std::string& path) {
    auto database = std::make_shared<BoostersDatabase>();
    auto asset = Engine::Resources::Load<Engine::TextAsset>(path);
    std::optional<JSON::Value> parsed;
    if (asset) {
        try {
            parsed = JSON::JsonText::Read(asset->text());
        } catch (const std::exception&) {
            // A parse failure ends in the same state as a missing asset, so the check below
            // reports both with one message.
            parsed.reset();
        }
    }
    // The table, the list and the entries are pointers and references into parsed, which therefore
    // has to live until the loop is done.
    const JSON::Hashtable* table = parsed ? parsed->AsObject() : nullptr;
    const JSON::Value* list = table ? table->Find("boosters") : nullptr;
    if (list == nullptr || list->AsArray() == nullptr) {
        Log::Error(Logging::LogCategory::Instance(),
                   [path] { return "The boosters database " + path + " is missing or unreadable"; });
        return database;
    }
    // The resource path has no extension; it is added here so that messages name the actual file.
    const JSON::ResourceFields file(path + ".json", Logging::LogCategory::Instance());
    if (const std::string* prefab = file.Text(*table, "the database", "preLevelBoosterButtonPrefab"))
        database->preLevelBoosterButtonPrefab = *prefab;
    const JSON::ArrayList& entries = *list->AsArray();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The name is built from the position in the list, the one thing that identifies an entry
        // whose id is missing.
        const std::string entryName = JSON::ResourceFields::EntryName("boosters", i);
        const JSON::Hashtable* entryTable = entries[i].AsObject();
        auto entry = entryTable ? ReadEntry(EntryReader{file, entryName, *entryTable}) : nullptr;
        // A line is written here for an entry that is not an object, has no id or has an empty
        // one. An id such as the number 7 was already refused while reading, so it gets no second
        // line. In each case the loop goes on with the next entry.
        if (!entry) {
            // A wrong-typed id has its own line already.
            if (entryTable == nullptr || !entryTable->Find("id") || entryTable->Find("id")->AsString())
                Log::Error(Logging::LogCategory::Instance(), [path, entryName] {
                    return "Left out a boosters database entry without an id in " + path + ": " + entryName;
                });
            continue;
        }
        database->boosters.push_back(std::move(entry));
    }
    return database;
}

// Built at the first request and then reused, so callers share one template object. Without a
// configured name nothing is built and the result is null.
std::shared_ptr<Engine::GameObject> BoostersDatabase::PreLevelBoosterButtonPrefab() {
    if (!builtPrefab_ && !preLevelBoosterButtonPrefab.empty())
        builtPrefab_ = Engine::ObjectTemplates::Build(preLevelBoosterButtonPrefab);
    return builtPrefab_;
}

// Returns a new vector of interface pointers: changing the vector leaves the database alone, while
// the entries in it are shared.
std::vector<std::shared_ptr<IBoosterMetaData>> BoostersDatabase::GetAllBoosters() {
    return {boosters.begin(), boosters.end()};
}

// With a repeated id the entry that stands first in the file is returned.
std::shared_ptr<IBoosterMetaData> BoostersDatabase::GetBooster(const std::string& boosterId) {
    return FirstOf(boosters,
                   [&](const std::shared_ptr<BoosterMetaData>& entry) { return entry->id == boosterId; });
}

std::shared_ptr<IBoosterMetaData> BoostersDatabase::Find(const BoosterMetaDataPredicate& predicate) {
    for (const auto& entry : boosters) {
        if (predicate(entry)) return entry;
    }
    return nullptr;
}

std::vector<std::shared_ptr<IBoosterMetaData>>
BoostersDatabase::FindAll(const BoosterMetaDataPredicate& predicate) {
    std::vector<std::shared_ptr<IBoosterMetaData>> found;
    for (const auto& entry : boosters) {
        if (predicate(entry)) found.push_back(entry);
    }
    return found;
}

std::shared_ptr<BoostersConfig> BoosterConfigGetter::Get() {
    // Never returns null, which callers such as the starting grant rely on. The fallback is a new
    // default config at each call, so changes written into it would not be kept.
    auto config = factory_->GetConfiguration<BoostersConfig>()->Get();
    return config ? config : std::make_shared<BoostersConfig>();
}

Booster::Booster(std::shared_ptr<IBoosterMetaData> metaData, std::shared_ptr<IBoosterInventory> inventory,
                 std::shared_ptr<IBoosterConfigGetter> configGetter,
                 std::shared_ptr<IPlayerLevelProvider> levelProvider,
                 std::shared_ptr<IBoosterFreeAmountProvider> freeAmountProvider)
    : metaData_(std::move(metaData)), inventory_(std::move(inventory)),
      configGetter_(std::move(configGetter)), levelProvider_(std::move(levelProvider)),
      freeAmountProvider_(std::move(freeAmountProvider)) {}

// Returns a copy, because the config is held only by a local pointer and a reference into it could
// dangle. Rules without an item are skipped, and the first one with this booster's id wins.
// Nothing is cached, so a changed config takes effect at the next question.
std::optional<BoosterRules> Booster::FindRule() const {
    auto config = configGetter_->Get();
    if (!config || !config->BoosterRules) return std::nullopt;
    for (const BoosterRules& rule : *config->BoosterRules) {
        if (rule.Item && *rule.Item == metaData_->Id()) return rule;
    }
    return std::nullopt;
}

std::int32_t Booster::GetCoinPrice() const {
    const auto rule = FindRule();
    if (!rule) return metaData_->DefaultCoinPrice();
    // Zero passes as a real price, so a rule can make a booster cost nothing. With a default of
    // 100, a rule of 0 gives 0 and a rule of -5 gives 100.
    if (rule->PurchasePrice < 0) {
        // A negative price would be charged as its absolute value.
        Log::Error(Logging::LogCategory::Instance(), [id = Id(), price = rule->PurchasePrice] {
            return "Negative price " + std::to_string(price) + " for " + id + ": using its default";
        });
        return metaData_->DefaultCoinPrice();
    }
    return rule->PurchasePrice;
}

std::int32_t Booster::GetGrantAmountOnPurchase() const {
    const auto rule = FindRule();
    if (!rule) return metaData_->DefaultGrantAmountOnPurchase();
    // Same policy as for the price: 0 is accepted as it stands, a negative amount is logged and
    // replaced by the default.
    if (rule->PurchaseAmount < 0) {
        Log::Error(Logging::LogCategory::Instance(), [id = Id(), amount = rule->PurchaseAmount] {
            return "Negative purchase amount " + std::to_string(amount) + " for " + id +
                   ": using its default";
        });
        return metaData_->DefaultGrantAmountOnPurchase();
    }
    return rule->PurchaseAmount;
}

std::int32_t Booster::GetUnlockLevel() const {
    const auto rule = FindRule();
    return rule ? rule->UnlocksAtLevel : metaData_->DefaultUnlockLevel();
}

bool Booster::GetIsUnlocked() const {
    // Reaching the level is enough: for an unlock level of 10, a player at 10 has the booster and
    // one at 9 does not.
    return levelProvider_->CurrentLevel() >= GetUnlockLevel();
}

// Registering a known id replaces the object but keeps its place. After A and B, a new A lands at
// index 0 and the order stays A, B. Code that still holds the old object keeps it, so boosters are
// best compared by id.
void BoosterRegistry::Register(std::shared_ptr<IBooster> booster) {
    if (!booster) return;
    // Taken before the pointer is moved into the list, after which the booster could no longer be
    // asked.
    const std::string id = booster->Id();
    if (auto found = indexById_.find(id); found != indexById_.end()) {
        ordered_[found->second] = std::move(booster);
        return;
    }
    // The size before the push is the index the new booster will get, 0 for the first. The two
    // lines must stay in this order. The stored indices hold because registering only appends or
    // replaces.
    indexById_.emplace(id, ordered_.size());
    ordered_.push_back(std::move(booster));
}

// Null for an unknown id is part of the contract: the unlock checker and the inventory change
// notifier use it to recognise ids that are not boosters.
std::shared_ptr<IBooster> BoosterRegistry::Get(const std::string& boosterId) {
    auto found = indexById_.find(boosterId);
    return found == indexById_.end() ? nullptr : ordered_[found->second];
}

std::shared_ptr<IBooster> BoosterRegistry::Find(const BoosterPredicate& predicate) {
    return FirstOf(ordered_, predicate);
}

std::vector<std::shared_ptr<IBooster>> BoosterRegistry::FindAll(const BoosterPredicate& predicate) {
    std::vector<std::shared_ptr<IBooster>> found;
    std::copy_if(ordered_.begin(), ordered_.end(), std::back_inserter(found), predicate);
    return found;
}

BoosterRegistrar::BoosterRegistrar(std::shared_ptr<IBoosterRegistry> registry,
                                   std::shared_ptr<IBoostersDatabase> database,
                                   std::shared_ptr<IBoosterInventory> inventory,
                                   std::shared_ptr<IBoosterConfigGetter> configGetter,
                                   std::shared_ptr<IPlayerLevelProvider> levelProvider,
                                   std::shared_ptr<IBoosterFreeAmountProvider> freeAmountProvider)
    : registry_(std::move(registry)), database_(std::move(database)), inventory_(std::move(inventory)),
      configGetter_(std::move(configGetter)), levelProvider_(std::move(levelProvider)),
      freeAmountProvider_(std::move(freeAmountProvider)) {}

// The boosters share the same service objects and differ only in their entry. A second run
// replaces the registered objects in place and does not double them.
void BoosterRegistrar::Register() {
    for (auto& entry : database_->GetAllBoosters()) {
        registry_->Register(
            std::make_shared<Booster>(entry, inventory_, configGetter_, levelProvider_, freeAmountProvider_));
    }
}

bool BoosterUnlockChecker::IsUnlocked(const std::string& boosterId) {
    auto booster = registry_->Get(boosterId);
    // An unknown id counts as locked.
    return booster && booster->GetIsUnlocked();
}

std::vector<KorvaneAnalytics::EventParameter> BoosterAnalyticsEvent::Parameters() const {
    return {{"BoosterId", JSON::Value(BoosterId), true}};
}

void AnalyticsLogger::LogBoosterPurchased(const std::shared_ptr<IBooster>& booster) {
    analytics_->LogEvent(std::make_shared<BoosterPurchasedEvent>(booster->Id()));
}

void AnalyticsLogger::LogBoosterActivated(const std::shared_ptr<IBooster>& booster) {
    analytics_->LogEvent(std::make_shared<BoosterActivatedEvent>(booster->Id()));
}

BoosterAnalyticsDecorator::BoosterAnalyticsDecorator(IBoosterEvents& events,
                                                     std::shared_ptr<IBoosterAnalyticsLogger> logger)
    : logger_(std::move(logger)) {
    // The events reference is used only here, but the handlers capture this, so the decorator must
    // stay at its address while subscribed. The event's booster must not be null, as the logger
    // reads its id.
    onPurchased_ = events.BoosterPurchased().Subscribe(
        [this](const std::shared_ptr<IBooster>& booster) { logger_->LogBoosterPurchased(booster); });
    onActivated_ = events.BoosterActivated().Subscribe(
        [this](const std::shared_ptr<IBooster>& booster) { logger_->LogBoosterActivated(booster); });
}

} // namespace KorvaneModules::Boosters

namespace KorvaneModules::Boosters::GameCore {

std::int32_t ProgressionPlayerLevelProvider::CurrentLevel() {
    // Without a progression the level is 0, so boosters with an unlock level of 1 or more stay
    // locked and those with 0 are open.
    return progression_ ? progression_->CurrentLevelNumber() : 0;
}

GameCoreBoosters::GameCoreBoosters(IBoosterRegistry& registry) {
    // Sorted once, in the order GetAll gives: boosters registered or replaced afterwards do not
    // show up here. The conditional picks which list to append to, and any mode other than
    // PreLevel goes to the in-game list.
    for (auto& booster : registry.GetAll()) {
        (booster->ActivationMode() == BoosterActivationMode::PreLevel ? preLevel_ : inGame_)
            .push_back(booster);
    }
}

} // namespace KorvaneModules::Boosters::GameCore
