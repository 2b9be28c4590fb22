/*
 * Turns two JSON assets into the evaluator and overrider rule lists. For each list a getter call
 * obtains the text, ReadComponents picks a reader by each entry's type name to fill a data
 * factory, a provider wraps those factories, and BuildRules creates the rules from it, or from
 * default-filled factories when the provider is missing or refused. Parsed providers are kept by
 * the getter and, depending on its constructor, also in a maker's caches or in a process-wide
 * table guarded by a mutex. Finished lists are kept per getter, so later calls return the same
 * object.
 */
#include "board/rules/targets/ValueCalculatorSettingsGetterFromResources.h"

#include "board/engine/board/BoardCaches.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/targets/LogCategory.h"
#include "board/rules/targets/TargetDataFactories.h"
#include "core/json/Value.h"
#include "platform/engine/storage/ResourceRequest.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <mutex>

namespace BoardEngine::TargetValueEvaluation {

using namespace Evaluators;
using namespace Overriders;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

// Deeper searches than any board has rows only cost time.
constexpr std::int32_t MaxSearchDepth = 64;
// No rule list needs more entries; a longer one is refused before it sizes anything.
constexpr std::size_t MaxListEntries = 4096;

// For errors about an asset as a whole, raised where no reader of its JSON is at hand: a missing
// asset or data refused while the rules are built.
void LogError(const std::string& asset, const std::string& message) {
    SettingsReader::Error(asset, Logging::TargetsLogCategory::Instance(), message);
}

// An integral number in the 32-bit range, else a logged error and the field unchanged.
void ReadInt(const SettingsReader& read, const char* key, std::int32_t& field,
             std::int32_t min = std::numeric_limits<std::int32_t>::min(),
             std::int32_t max = std::numeric_limits<std::int32_t>::max()) {
    // The bounds travel as doubles, which hold every 32-bit integer exactly, so the limits
    // themselves are not rounded.
    read.Int(key, field, {static_cast<double>(min), static_cast<double>(max)},
             "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                 "; the default stays");
}

void ReadText(const SettingsReader& read, const char* key, std::string& field) {
    read.Text(key, field, "must be a text; the default stays");
}

// Readers of the objects of a list field; anything else in it is logged and skipped.
std::vector<SettingsReader> ReadObjects(const SettingsReader& read, const char* key) {
    std::vector<SettingsReader> objects;
    const Value* v = read.Find(key);
    // An absent or null list is a normal way to say "none" and is not logged, unlike a value of
    // the wrong type.
    if (v == nullptr || v->IsNull()) return objects;
    const ArrayList* list = v->AsArray();
    // The limit is inclusive: 4096 entries are read, while 4097 refuse the whole list instead of
    // cutting it short.
    if (list == nullptr || list->size() > MaxListEntries) {
        read.Refuse(key, "must be a list of at most " + std::to_string(MaxListEntries) +
                             " objects; it is left empty");
        return objects;
    }
    // Good entries keep their order in the list; a bad one costs only itself.
    for (const Value& item : *list) {
        if (const Hashtable* entry = item.AsObject())
            objects.push_back(read.At(*entry));
        else
            read.Error("an entry of \"" + std::string(key) + "\" is not an object; it is skipped");
    }
    return objects;
}

// Ties a JSON key to the member it fills. The bounds default to the full 32-bit range, so a table
// row names them only where a field needs a narrower one.
template <class F> struct IntField {
    const char* key;
    std::int32_t F::*field;
    std::int32_t min = std::numeric_limits<std::int32_t>::min();
    std::int32_t max = std::numeric_limits<std::int32_t>::max();
};

// Makes one data factory from one entry's fields. The result is const because parsed data may be
// shared between boards.
template <class Base>
using ComponentReader = std::function<std::shared_ptr<const Base>(const SettingsReader& read)>;

// Builds a reader for a data factory that consists of whole-number fields alone, so such a type
// needs just a table of keys and members. F and Base are spelled out by the callers, since neither
// can be deduced from a braced table.
template <class F, class Base> ComponentReader<Base> IntFields(std::vector<IntField<F>> fields) {
    // The table is captured by value because the reader stays in a static map long after this
    // call's parameter is gone.
    return [fields](const SettingsReader& read) -> std::shared_ptr<const Base> {
        // Each call makes a new object, so a field whose value is refused keeps the initial value
        // of its own type and never one from an earlier entry.
        auto component = std::make_shared<F>();
        for (const auto& f : fields)
            ReadInt(read, f.key, (*component).*(f.field), f.min, f.max);
        return component;
    };
}

// An entry needs a piece name to be of use and is dropped without one. A refused number does not
// drop it: the entry stays with the default value of PieceValue.
std::vector<PieceValue> ReadPieceValues(const SettingsReader& read, const char* key) {
    std::vector<PieceValue> values;
    for (const SettingsReader& entry : ReadObjects(read, key)) {
        PieceValue value;
        ReadText(entry, "pieceDefinition", value.pieceDefinition);
        ReadInt(entry, "value", value.value);
        if (value.pieceDefinition.empty())
            read.Error("an entry of \"" + std::string(key) + "\" names no piece type; it is skipped");
        else
            values.push_back(std::move(value));
    }
    return values;
}

// A template because the evaluators using it declare their own score types; each needs
// whole-number members named health and score. Order and duplicates are passed on as they stand in
// the asset.
template <class Score> std::vector<Score> ReadHealthScores(const SettingsReader& read) {
    std::vector<Score> scores;
    for (const SettingsReader& entry : ReadObjects(read, "healthScores")) {
        Score score;
        ReadInt(entry, "health", score.health);
        ReadInt(entry, "score", score.score);
        scores.push_back(score);
    }
    return scores;
}

// Maps the "type" text of an asset entry to the reader for it. The keys must match the assets'
// spelling exactly. DefaultComponents walks the same map, so an entry added here also joins the
// default evaluator data.
const std::map<std::string, ComponentReader<EvaluatorDataFactory>>& EvaluatorReaders() {
    using B = EvaluatorDataFactory;
    // Filled once, on the first call; the language makes that initialization thread-safe, and the
    // map is const afterwards, so threads can look things up in it without a lock.
    static const std::map<std::string, ComponentReader<B>> readers = [] {
        std::map<std::string, ComponentReader<B>> r;
        r["TargetEvaluatorHpDataFactoryMono"] = [](const SettingsReader& read) -> std::shared_ptr<const B> {
            auto c = std::make_shared<TargetEvaluatorHpDataFactoryMono>();
            // Two levels of lists: every piece entry carries its own "healthScores", which is why
            // the inner call reads from the entry and not from the component.
            for (const SettingsReader& entry : ReadObjects(read, "pieceHealthScores")) {
                TargetEvaluatorHpData::PieceHealthScore score;
                ReadText(entry, "pieceDefinition", score.pieceDefinition);
                score.healthScores = ReadHealthScores<TargetEvaluatorHpData::HealthScore>(entry);
                c->pieceHealthScores.push_back(std::move(score));
            }
            return c;
        };
        r["TargetEvaluatorWateringCanDataFactoryMono"] =
            [](const SettingsReader& read) -> std::shared_ptr<const B> {
            auto c = std::make_shared<TargetEvaluatorWateringCanDataFactoryMono>();
            ReadInt(read, "defaultValue", c->defaultValue);
            // Here the scores belong to the component itself, so they are read from its top level.
            c->healthScores = ReadHealthScores<TargetEvaluatorWateringCanData::HealthScore>(read);
            return c;
        };
        r["TargetEvaluatorFixedWeightDataFactoryMono"] =
            [](const SettingsReader& read) -> std::shared_ptr<const B> {
            auto c = std::make_shared<TargetEvaluatorFixedWeightDataFactoryMono>();
            // Goes through the shared PieceValue reader, which drops nameless entries, then copies
            // each pair into this factory's own element type.
            for (const auto& v : ReadPieceValues(read, "serializedValues"))
                c->serializedValues.push_back({v.pieceDefinition, v.value});
            return c;
        };
        using Bubble = TargetEvaluatorBubbleDataFactoryMono;
        r["TargetEvaluatorBubbleDataFactoryMono"] = IntFields<Bubble, B>(
            {{"baseValue", &Bubble::baseValue}, {"subGoalBaseValue", &Bubble::subGoalBaseValue}});
        using Busy = TargetEvaluatorAvoidBusyPieceDataFactoryMono;
        r["TargetEvaluatorAvoidBusyPieceDataFactoryMono"] = IntFields<Busy, B>({{"penalty", &Busy::penalty}});
        using Powers = TargetEvaluatorAvoidPowersDataFactoryMono;
        r["TargetEvaluatorAvoidPowersDataFactoryMono"] =
            IntFields<Powers, B>({{"penalty", &Powers::penalty}});
        using Contiguous = TargetEvaluatorContiguousBlockerDataFactoryMono;
        r["TargetEvaluatorContiguousBlockerDataFactoryMono"] = IntFields<Contiguous, B>(
            {{"baseValue", &Contiguous::baseValue}, {"penalty", &Contiguous::penalty}});
        using Gatherer = TargetEvaluatorGathererGoalsDataFactoryMono;
        r["TargetEvaluatorGathererGoalsDataFactoryMono"] =
            IntFields<Gatherer, B>({{"baseValue", &Gatherer::baseValue}});
        using Goals = TargetEvaluatorGoalPiecesDataFactoryMono;
        r["TargetEvaluatorGoalPiecesDataFactoryMono"] =
            IntFields<Goals, B>({{"baseValue", &Goals::baseValue}});
        using Healable = TargetEvaluatorHealablePiecesDataFactoryMono;
        r["TargetEvaluatorHealablePiecesDataFactoryMono"] = IntFields<Healable, B>(
            {{"hpTarget", &Healable::hpTarget},
             {"baseValueForPiecesWithGravity", &Healable::baseValueForPiecesWithGravity},
             {"baseValueForPiecesWithoutGravity", &Healable::baseValueForPiecesWithoutGravity}});
        using Drop = TargetEvaluatorHelpDropPiecesDataFactoryMono;
        // The search depth is the one field here with narrower bounds. A depth of 65 is refused,
        // not clamped to 64, and the field keeps its default.
        r["TargetEvaluatorHelpDropPiecesDataFactoryMono"] = IntFields<Drop, B>(
            {{"baseValue", &Drop::baseValue}, {"searchDepth", &Drop::searchDepth, 0, MaxSearchDepth}});
        using Hidden = TargetEvaluatorHiddenCompartmentDataFactoryMono;
        r["TargetEvaluatorHiddenCompartmentDataFactoryMono"] =
            IntFields<Hidden, B>({{"baseValue", &Hidden::baseValue}});
        using Spawner = TargetEvaluatorHittableSpawnerDataFactoryMono;
        r["TargetEvaluatorHittableSpawnerDataFactoryMono"] =
            IntFields<Spawner, B>({{"baseValue", &Spawner::baseValue}});
        using Retractable = TargetEvaluatorRetractableBlockerDataFactoryMono;
        r["TargetEvaluatorRetractableBlockerDataFactoryMono"] =
            IntFields<Retractable, B>({{"positionMultiplierValue", &Retractable::positionMultiplierValue}});
        using Layer = TargetEvaluatorLayerHittableSpawnerDataFactoryMono;
        r["TargetEvaluatorLayerHittableSpawnerDataFactoryMono"] =
            IntFields<Layer, B>({{"baseValue", &Layer::baseValue}});
        using Switch = TargetEvaluatorSwitchCollectibleDataFactoryMono;
        r["TargetEvaluatorSwitchCollectibleDataFactoryMono"] = IntFields<Switch, B>(
            {{"baseValue", &Switch::baseValue}, {"penaltyValue", &Switch::penaltyValue}});
        using Area = TargetEvaluatorUnlockableAreaDataFactoryMono;
        r["TargetEvaluatorUnlockableAreaDataFactoryMono"] =
            IntFields<Area, B>({{"baseValue", &Area::baseValue}});
        using Pendant = Pendant::TargetEvaluatorPendantDataFactoryMono;
        r["TargetEvaluatorPendantDataFactoryMono"] =
            IntFields<Pendant, B>({{"pendantPartBaseValue", &Pendant::pendantPartBaseValue},
                                   {"untargetableGoalValueOffset", &Pendant::untargetableGoalValueOffset},
                                   {"targetableGoalValueOffset", &Pendant::targetableGoalValueOffset}});
        using Compass = TargetEvaluatorCompassDataFactoryMono;
        r["TargetEvaluatorCompassDataFactoryMono"] =
            IntFields<Compass, B>({{"compassOpenValue", &Compass::compassOpenValue}});
        return r;
    }();
    return readers;
}

// The overriders' counterpart of EvaluatorReaders, with the same one-time filling. Its entries
// also feed the default list, except for the one name that DefaultComponents leaves out.
const std::map<std::string, ComponentReader<OverriderDataFactory>>& OverriderReaders() {
    using B = OverriderDataFactory;
    static const std::map<std::string, ComponentReader<B>> readers = [] {
        std::map<std::string, ComponentReader<B>> r;
        r["TargetValueOverriderOverlayPieceDataFactoryMono"] =
            [](const SettingsReader& read) -> std::shared_ptr<const B> {
            auto c = std::make_shared<TargetValueOverriderOverlayPieceDataFactoryMono>();
            c->pieceValues = ReadPieceValues(read, "pieceValues");
            return c;
        };
        using Below = TargetValueOverriderBelowRetractableBlockerDataFactoryMono;
        r["TargetValueOverriderBelowRetractableBlockerDataFactoryMono"] = IntFields<Below, B>(
            {{"baseValue", &Below::baseValue}, {"positionMultiplierValue", &Below::positionMultiplierValue}});
        using Window = TargetValueOverriderWindowDataFactoryMono;
        r["TargetValueOverriderWindowDataFactoryMono"] = IntFields<Window, B>(
            {{"lastHpValue", &Window::lastHpValue}, {"otherHpValue", &Window::otherHpValue}});
        using Furnace = Furnace::TargetValueOverriderFurnaceDataFactoryMono;
        r["TargetValueOverriderFurnaceDataFactoryMono"] = IntFields<Furnace, B>(
            {{"valueWhenBusyOrDying", &Furnace::valueWhenBusyOrDying}, {"baseValue", &Furnace::baseValue}});
        using Folding = FoldingPiece::TargetValueOverriderFoldingPieceDataFactoryMono;
        r["TargetValueOverriderFoldingPieceDataFactoryMono"] =
            IntFields<Folding, B>({{"valueWhenBusyOrTargeted", &Folding::valueWhenBusyOrTargeted},
                                   {"valueWhenNotBusyOrTargeted", &Folding::valueWhenNotBusyOrTargeted}});
        return r;
    }();
    return readers;
}

// Turns an asset's text into data factories in the order of its entries. It does not check that
// the set is complete or free of repeats: two entries of one type both come through, and judging
// them is left to the step that builds the rules.
template <class Base>
std::vector<std::shared_ptr<const Base>>
ReadComponents(const std::string& asset, std::string_view json,
               const std::map<std::string, ComponentReader<Base>>& readers) {
    std::vector<std::shared_ptr<const Base>> components;
    const auto read =
        SettingsReader::Parse(json, asset, Logging::TargetsLogCategory::Instance(), "no rule data is read");
    // Unreadable text gives an empty list, and the provider made from it is still not null.
    // BuildRules therefore tries that provider first and turns to the defaults only if the factory
    // throws.
    if (!read) return components;
    for (const SettingsReader& entry : ReadObjects(*read, "components")) {
        std::string type;
        ReadText(entry, "type", type);
        auto reader = readers.find(type);
        // An entry without a type ends up here too: its text stays empty, matches no key and is
        // reported as unknown.
        if (reader == readers.end()) {
            read->Error("unknown data component \"" + type + "\"; it is skipped");
            continue;
        }
        components.push_back(reader->second(entry));
    }
    return components;
}

// Runs each reader on an empty object, so every field keeps its initial value and no second table
// of defaults has to be maintained. The result follows the map's order, by name, and not the order
// of an asset. The folding piece data is left out: an asset can supply it, but the default list
// does not carry it.
template <class Base>
std::vector<std::shared_ptr<const Base>>
DefaultComponents(const std::map<std::string, ComponentReader<Base>>& readers) {
    std::vector<std::shared_ptr<const Base>> components;
    // Declared outside the loop so that it outlives every reader made over it.
    const Hashtable empty;
    for (const auto& [name, reader] : readers)
        if (name != "TargetValueOverriderFoldingPieceDataFactoryMono")
            components.push_back(
                reader(SettingsReader(empty, name, Logging::TargetsLogCategory::Instance())));
    return components;
}

std::optional<std::string> LoadFromResources(const std::string& name) {
    auto asset = Engine::Resources::Load<Engine::TextAsset>(
        std::string(ValueCalculatorSettingsGetterFromResources::ResourceFolder) + name);
    // No value means the asset is missing; an asset with empty text still returns a string, which
    // then goes to the parser. ReadAsset relies on that difference.
    if (asset == nullptr) return std::nullopt;
    return asset->text();
}

} // namespace

std::shared_ptr<TargetEvaluatorSettingsDataProviderMono>
TargetSettingsAsset::ReadEvaluatorSettings(std::string_view json) {
    // The asset name only labels log messages here; the text comes from the caller, so any JSON of
    // this shape can be read.
    return std::make_shared<TargetEvaluatorSettingsDataProviderMono>(ReadComponents(
        ValueCalculatorSettingsGetterFromResources::TargetEvaluatorSettingsName, json, EvaluatorReaders()));
}

std::shared_ptr<TargetValueOverriderSettingsDataProviderMono>
TargetSettingsAsset::ReadOverriderSettings(std::string_view json) {
    return std::make_shared<TargetValueOverriderSettingsDataProviderMono>(
        ReadComponents(ValueCalculatorSettingsGetterFromResources::TargetValueOverriderSettingsName, json,
                       OverriderReaders()));
}

// Makes a new provider on each call. Nothing else holds it, so building rules from it needs no
// lock.
std::shared_ptr<TargetEvaluatorSettingsDataProviderMono> TargetSettingsAsset::DefaultEvaluatorSettings() {
    return std::make_shared<TargetEvaluatorSettingsDataProviderMono>(DefaultComponents(EvaluatorReaders()));
}

std::shared_ptr<TargetValueOverriderSettingsDataProviderMono>
TargetSettingsAsset::DefaultOverriderSettings() {
    return std::make_shared<TargetValueOverriderSettingsDataProviderMono>(
        DefaultComponents(OverriderReaders()));
}

// The flag makes both getters use the process-wide data and take its mutex.
ValueCalculatorSettingsGetterFromResources::ValueCalculatorSettingsGetterFromResources()
    : loadText_(LoadFromResources), shared_(true) {}

// Neither the flag nor the caches are set, so what is read stays with this getter. An empty loader
// falls back to the resources but remains just as private.
ValueCalculatorSettingsGetterFromResources::ValueCalculatorSettingsGetterFromResources(TextLoader loadText)
    : loadText_(loadText ? std::move(loadText) : TextLoader(LoadFromResources)) {}

// Keeps a pointer to the caches, which must still be alive when a getter first needs its data. The
// flag stays false, so no mutex is taken.
ValueCalculatorSettingsGetterFromResources::ValueCalculatorSettingsGetterFromResources(BoardCaches& caches)
    : loadText_(LoadFromResources), caches_(&caches) {}

namespace {

// The rule data read from an asset's text; none, logged, when the asset is missing.
template <class Provider>
std::shared_ptr<Provider> ReadAsset(const char* name, const std::optional<std::string>& text,
                                    std::shared_ptr<Provider> (*read)(std::string_view)) {
    if (!text) {
        LogError(name, std::string("the asset ") +
                           ValueCalculatorSettingsGetterFromResources::ResourceFolder + name + " is missing");
        return nullptr;
    }
    return read(*text);
}

// Every board of a resource root reads the same two assets, so each is read and parsed once per
// process and the boards of all threads share the parsed data. A data provider fills its look-up
// table on its first use: rule lists are built from a shared one only under SharedDataMutex. A
// missing asset is not remembered, so every board that looks for it logs it, as it always did.
struct SharedSettingsData {
    std::shared_ptr<TargetEvaluatorSettingsDataProviderMono> evaluator;
    std::shared_ptr<TargetValueOverriderSettingsDataProviderMono> overrider;
};

// One mutex covers the evaluator and the overrider data of every root.
std::mutex& SharedDataMutex() {
    static std::mutex mutex;
    return mutex;
}

// To be called with SharedDataMutex held, and the returned reference used under it as well: the
// look-up inserts an empty record for a new root, and other threads use the same map. A std::map
// keeps references to its elements valid when others are added, so the records of different roots
// do not disturb each other.
SharedSettingsData& SharedDataOfRoot() {
    static std::map<std::filesystem::path, SharedSettingsData> byRoot;
    return byRoot[Engine::Resources::Root()];
}

// The same, read for the boards of one maker's caches (one thread's at a time: no lock). Every
// board holds each rule's data while it plays; data shared by the boards of all threads had its
// counts written by every core in turn.
struct MakerSettingsData {
    // The root the data was read under. It is compared on each access, because the resource root
    // can differ from the one of the last read.
    std::filesystem::path root;
    SharedSettingsData data;
};

SharedSettingsData& MakerDataOfRoot(BoardCaches& caches) {
    auto& read = caches.Get<MakerSettingsData>();
    // A changed root replaces the whole record, dropping both providers at once so that data of
    // two roots is never mixed. Getters that already hold a provider keep it alive through their
    // own shared pointer.
    if (read.root != Engine::Resources::Root()) read = MakerSettingsData{Engine::Resources::Root(), {}};
    return read.data;
}

// The rule list built from the data, or from the rules' defaults when there is none or the data
// is refused.
template <class Factory, class Provider>
auto BuildRules(const char* name, Provider* provider, std::shared_ptr<Provider> (*defaults)(),
                const char* consequence) {
    // A null provider means the asset was missing, which ReadAsset has already logged, so the
    // defaults are taken without a second message.
    if (provider != nullptr) {
        try {
            return Factory(*provider).Create();
        } catch (const System::Exception& e) {
            LogError(name, std::string(e.what()) + consequence);
        }
    }
    // Stands outside the try block, so an exception from the defaults reaches the caller. The
    // temporary provider lives until the end of the statement, long enough for Create to use it.
    return Factory(*defaults()).Create();
}

} // namespace

std::shared_ptr<TargetValueOverriderSettings>
ValueCalculatorSettingsGetterFromResources::GetTargetValueOverriderSettings() {
    // Tested before any locking, since the finished list is a member of this getter alone; after
    // the first call the mutex is no longer touched.
    if (cachedTargetValueOverriderSettings_ != nullptr) return cachedTargetValueOverriderSettings_;
    // Starts out owning no mutex, so a getter with private or maker data passes through without
    // locking. When it does lock, it holds on until the return, covering both the shared slot and
    // the building of the rules.
    std::unique_lock<std::mutex> lock;
    if (shared_) lock = std::unique_lock(SharedDataMutex());
    // Already set when the pre-load has stored its data; the text is then not read again.
    if (cachedTargetValueOverriderSettingsDataProvider_ == nullptr) {
        // Points at the slot, not at the provider in it, so that the branch below can fill it for
        // the next board. Maker caches come first, then the process-wide table; a getter with its
        // own loader has no slot at all.
        auto* shared = caches_ != nullptr ? &MakerDataOfRoot(*caches_).overrider
                       : shared_          ? &SharedDataOfRoot().overrider
                                          : nullptr;
        if (shared != nullptr && *shared != nullptr) {
            cachedTargetValueOverriderSettingsDataProvider_ = *shared;
        } else {
            // The result is null when the asset is missing. Writing that null to the slot leaves
            // it as empty as before, so the next board tries to load again, while this getter
            // keeps the list it builds from the defaults.
            cachedTargetValueOverriderSettingsDataProvider_ =
                ReadAsset(TargetValueOverriderSettingsName, loadText_(TargetValueOverriderSettingsName),
                          &TargetSettingsAsset::ReadOverriderSettings);
            if (shared != nullptr) *shared = cachedTargetValueOverriderSettingsDataProvider_;
        }
    }
    // Gets the bare pointer, null included, because BuildRules makes the choice between read data
    // and defaults.
    cachedTargetValueOverriderSettings_ = BuildRules<TargetValueOverriderSettingsFactory>(
        TargetValueOverriderSettingsName, cachedTargetValueOverriderSettingsDataProvider_.get(),
        &TargetSettingsAsset::DefaultOverriderSettings, "; every overrider uses its defaults");
    return cachedTargetValueOverriderSettings_;
}

// Follows the same steps as the overrider getter, with the evaluator's slot, reader and defaults.
// The two lists are independent: one can fall back to its defaults while the other uses its asset.
std::shared_ptr<TargetValueEvaluatorSettings>
ValueCalculatorSettingsGetterFromResources::GetTargetEvaluatorSettings() {
    if (cachedTargetEvaluator_ != nullptr) return cachedTargetEvaluator_;
    std::unique_lock<std::mutex> lock;
    // The same non-recursive mutex as in the overrider getter, so nothing that runs under it may
    // call either getter on a shared instance; that would lock it twice on one thread.
    if (shared_) lock = std::unique_lock(SharedDataMutex());
    if (cachedTargetEvaluatorSettingsDataProvider_ == nullptr) {
        auto* shared = caches_ != nullptr ? &MakerDataOfRoot(*caches_).evaluator
                       : shared_          ? &SharedDataOfRoot().evaluator
                                          : nullptr;
        if (shared != nullptr && *shared != nullptr) {
            cachedTargetEvaluatorSettingsDataProvider_ = *shared;
        } else {
            cachedTargetEvaluatorSettingsDataProvider_ =
                ReadAsset(TargetEvaluatorSettingsName, loadText_(TargetEvaluatorSettingsName),
                          &TargetSettingsAsset::ReadEvaluatorSettings);
            if (shared != nullptr) *shared = cachedTargetEvaluatorSettingsDataProvider_;
        }
    }
    cachedTargetEvaluator_ = BuildRules<TargetEvaluatorSettingsFactory>(
        TargetEvaluatorSettingsName, cachedTargetEvaluatorSettingsDataProvider_.get(),
        &TargetSettingsAsset::DefaultEvaluatorSettings, "; every evaluator uses its defaults");
    return cachedTargetEvaluator_;
}

// Loads the two assets one after the other, yielding while a request is unfinished, and builds
// each list as soon as its text has arrived. Later getter calls then return the finished lists
// without loading anything.
Fibers::Routine ValueCalculatorSettingsGetterFromResources::LoadAndCacheAssetsAsync() {
    // Board-free pre-load: the getter outlives the routine (its owner steps it to the end).
    {
        auto request = Engine::Resources::LoadAsync<Engine::TextAsset>(std::string(ResourceFolder) +
                                                                       TargetEvaluatorSettingsName);
        while (!request->isDone())
            co_yield nullptr;
        // A missing asset is passed over without a message here. The provider stays as it was, so
        // a later getter call can still look for the asset, log that it is missing and use the
        // defaults.
        if (auto asset = request->asset()) {
            // Stored in this getter only and not in a shared slot, so other boards do not pick up
            // the pre-loaded data.
            cachedTargetEvaluatorSettingsDataProvider_ =
                TargetSettingsAsset::ReadEvaluatorSettings(asset->text());
            // Called for its effect of building and keeping the list. One that was built earlier
            // is left alone, so callers already holding it and later callers share the same
            // object.
            if (cachedTargetEvaluator_ == nullptr) GetTargetEvaluatorSettings();
        }
    }
    auto request = Engine::Resources::LoadAsync<Engine::TextAsset>(std::string(ResourceFolder) +
                                                                   TargetValueOverriderSettingsName);
    while (!request->isDone())
        co_yield nullptr;
    auto asset = request->asset();
    // Ends the routine without touching the overrider data; the evaluator list built above remains
    // in place.
    if (asset == nullptr) co_return;
    cachedTargetValueOverriderSettingsDataProvider_ =
        TargetSettingsAsset::ReadOverriderSettings(asset->text());
    // The provider was set just above, so the call goes straight to building the rules, under the
    // mutex if this getter uses the process-wide data.
    if (cachedTargetValueOverriderSettings_ == nullptr) GetTargetValueOverriderSettings();
}

} // namespace BoardEngine::TargetValueEvaluation
