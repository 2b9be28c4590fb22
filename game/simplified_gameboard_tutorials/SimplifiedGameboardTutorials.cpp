/*
 * Decides which tutorial cards a level gets, runs them and remembers what the player has seen. The
 * ids of a level's content pass through the getter, which drops them if a blocker objects, if they
 * were already exposed, if the catalogue has no entry or if the show cap is reached; the flow
 * counts and runs what is left. Mid-level cards wait for a trigger, which has an effect only
 * between StartDynamicTutorials and StopDynamicTutorials. The flow and the exposure recorder share
 * the session content: the flow fills it, and the recorder turns it into stored exposures when a
 * level is completed. Two bridges translate between the board engine and this system.
 */
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorials.h"

#include "board/visuals/placeholder_art/ElementLooksEntry.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/json/JsonSerializer.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Exceptions.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>
#include <iterator>

namespace Client::SimplifiedGameboardTutorials {

namespace JSON = KorvaneModules::JSON;

// The type prefix keeps equal ids of different types apart: a type whose value is 2 with the id
// "ice" gives "2:ice". The number goes into saved data, so renumbering the enum would detach
// exposures already stored.
std::string SimplifiedGameboardTutorialKey(SimplifiedGameboardTutorialDataType dataType,
                                           const std::string& id) {
    return std::to_string(static_cast<std::int32_t>(dataType)) + ":" + id;
}

// These names are the spelling used in the catalogue's JSON, while exposure keys use the numeric
// values. Renaming a string here affects the reading of the catalogue, not the saved exposures.
void DescribeJsonEnum(JSON::EnumBuilder<SimplifiedGameboardTutorialDataType>& e) {
    e.Name("Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialDataType")
        .Member("Piece", SimplifiedGameboardTutorialDataType::Piece)
        .Member("CellTrait", SimplifiedGameboardTutorialDataType::CellTrait)
        .Member("SpecialSystem", SimplifiedGameboardTutorialDataType::SpecialSystem)
        .Member("PieceDynamicTutorial", SimplifiedGameboardTutorialDataType::PieceDynamicTutorial);
}

void DescribeJson(JSON::RecordBuilder<SimplifiedGameboardTutorialEntry>& r) {
    r.Name("Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialEntry")
        .Field("dataType", &SimplifiedGameboardTutorialEntry::dataType)
        .Field("id", &SimplifiedGameboardTutorialEntry::id)
        .Field("pieceViewName", &SimplifiedGameboardTutorialEntry::pieceViewName);
}

void DescribeJson(JSON::RecordBuilder<SimplifiedGameboardTutorialDatabase>& r) {
    r.Name("Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialDatabase")
        .Field("entries", &SimplifiedGameboardTutorialDatabase::entries);
}

// Builds a new catalogue on each call. A missing or undecodable asset throws, so a broken
// catalogue shows up at load and not as cards that silently fail to appear.
std::shared_ptr<SimplifiedGameboardTutorialDatabase> SimplifiedGameboardTutorialDatabase::Load() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>(ResourcePath);
    if (!asset) throw System::InvalidOperationException(std::string("Missing asset: ") + ResourcePath);
    auto database = JsonSerializer::Decode<SimplifiedGameboardTutorialDatabase>(asset->text());
    if (!database) throw System::InvalidOperationException(std::string("Unreadable asset: ") + ResourcePath);
    // Generated entries go after those from the file. Lookup returns the first match, so a file
    // entry overrides a generated one with the same type and id.
    std::ranges::move(ElementEntries(), std::back_inserter(database->entries));
    return std::make_shared<SimplifiedGameboardTutorialDatabase>(std::move(*database));
}

// Derives catalogue entries from the board's element looks. The outer loop makes two passes, so
// the entries for cards before a level all precede the mid-level ones.
std::vector<SimplifiedGameboardTutorialEntry> SimplifiedGameboardTutorialDatabase::ElementEntries() {
    using Type = SimplifiedGameboardTutorialDataType;
    std::vector<SimplifiedGameboardTutorialEntry> entries;
    for (const bool midLevel : {false, true})
        for (const auto& folder : BoardEngine::BoardElementLooks())
            for (const BoardEngine::ElementCard& card : folder.cards) {
                // The two flags are independent: a card with both set gives one entry in each
                // pass, and a card with neither gives none.
                if (midLevel ? !card.midLevel : !card.beforeLevel) continue;
                if (midLevel)
                    entries.push_back(
                        {Type::PieceDynamicTutorial,
                         std::string(card.pieceId) + SimplifiedGameboardTutorialGetter::DYNAMIC_ID_SUFFIX,
                         card.name});
                else
                    entries.push_back({Type::Piece, card.pieceId, card.name});
            }
    return entries;
}

// A linear search on type and id together, returning a copy of the first match. Without a database
// each lookup comes back empty, which the getter treats as having no card.
std::optional<SimplifiedGameboardTutorialEntry>
SimplifiedGameboardTutorialProvider::TryGetEntry(SimplifiedGameboardTutorialDataType dataType,
                                                 const std::string& id) const {
    if (!database_) return std::nullopt;
    for (const auto& entry : database_->Entries()) {
        if (entry.dataType == dataType && entry.id == id) return entry;
    }
    return std::nullopt;
}

// Falls back to a default-constructed config when there is no getter or it has no value, so
// callers need no check of their own.
SimplifiedGameboardTutorialsConfig SimplifiedGameboardTutorialsConfigGetter::Get() {
    if (getter_) {
        if (auto config = getter_->Get()) return *config;
    }
    return {};
}

void SimplifiedGameboardTutorialsBlockerRegistry::Register(
    std::shared_ptr<ISimplifiedGameboardTutorialsBlocker> blocker) {
    // Null and repeated blockers are ignored. ShouldBlockTutorials can then call each one
    // unchecked, and asks it once.
    if (!blocker || std::ranges::find(blockers_, blocker) != blockers_.end()) return;
    blockers_.push_back(std::move(blocker));
}

void SimplifiedGameboardTutorialsBlockerRegistry::Unregister(
    const std::shared_ptr<ISimplifiedGameboardTutorialsBlocker>& blocker) {
    std::erase(blockers_, blocker);
}

bool SimplifiedGameboardTutorialsBlockerRegistry::ShouldBlockTutorials(
    const SimplifiedGameboardTutorialLevelContent& levelContent) {
    // A copy: a blocker may unregister itself while asked.
    const auto blockers = blockers_;
    // Stops at the first blocker that says yes. An empty registry blocks nothing.
    return std::ranges::any_of(blockers,
                               [&](const auto& b) { return b->ShouldBlockTutorials(levelContent); });
}

// The single way to the stored state. It fills in both optional parts before returning, which is
// why the methods below dereference them unchecked. They edit the record in place and then save.
// Without user settings or a stored record, the fallback member serves, and its contents last only
// as long as this object.
SimplifiedGameboardTutorialsPersistableState& SimplifiedGameboardTutorialsState::Record() {
    auto record =
        userSettings_ ? userSettings_->GetSettings<SimplifiedGameboardTutorialsPersistableState>() : nullptr;
    auto& state = record ? *record : fallback_;
    // A stored record may lack either part; the other part stands.
    if (!state.ShowAmounts) state.ShowAmounts = SimplifiedGameboardTutorialsPersistableState::Counts();
    if (!state.ExposedKeys) state.ExposedKeys = std::vector<std::string>();
    return state;
}

bool SimplifiedGameboardTutorialsState::WasExposed(SimplifiedGameboardTutorialDataType dataType,
                                                   const std::string& id) {
    const auto& keys = *Record().ExposedKeys;
    return std::ranges::find(keys, SimplifiedGameboardTutorialKey(dataType, id)) != keys.end();
}

void SimplifiedGameboardTutorialsState::MarkExposed(SimplifiedGameboardTutorialDataType dataType,
                                                    const std::string& id) {
    auto& keys = *Record().ExposedKeys;
    const std::string key = SimplifiedGameboardTutorialKey(dataType, id);
    // Leaving early keeps the list free of duplicates and avoids a save when nothing has changed.
    if (std::ranges::find(keys, key) != keys.end()) return;
    keys.push_back(key);
    if (userSettings_) userSettings_->SaveLocalSettings();
}

std::int32_t SimplifiedGameboardTutorialsState::GetShowAmount(const SimplifiedGameboardTutorialEntry& entry) {
    const auto& amounts = *Record().ShowAmounts;
    const auto it = amounts.find(entry.CountKey());
    return it == amounts.end() ? 0 : it->second;
}

void SimplifiedGameboardTutorialsState::IncrementShowAmount(const SimplifiedGameboardTutorialEntry& entry) {
    auto& amounts = *Record().ShowAmounts;
    // A missing key starts at zero, so the first showing stores 1. GetShowAmount likewise reads a
    // missing key as 0.
    amounts[entry.CountKey()] += 1;
    if (userSettings_) userSettings_->SaveLocalSettings();
}

// Forgets counts and exposures together: clearing only one would leave cards held back by the
// other. The save makes the reset last.
void SimplifiedGameboardTutorialsState::Clear() {
    auto& record = Record();
    record.ShowAmounts->clear();
    record.ExposedKeys->clear();
    if (userSettings_) userSettings_->SaveLocalSettings();
}

// Appends the entries that may still be shown, in the order of the ids. It only reads the state;
// counting is left to the flow, at the moment a card is really due.
void SimplifiedGameboardTutorialGetter::AddUnseen(const std::vector<std::string>& ids,
                                                  SimplifiedGameboardTutorialDataType dataType,
                                                  std::vector<SimplifiedGameboardTutorialEntry>& out) {
    for (const auto& id : ids) {
        if (state_->WasExposed(dataType, id)) continue;
        auto entry = provider_->TryGetEntry(dataType, id);
        // Many ids may have no card, and that is no error.
        if (!entry) continue;
        // The cap is the number of showings allowed: with a cap of 3, counts 0, 1 and 2 let the
        // card through and 3 stops it. A cap of zero shows none.
        if (state_->GetShowAmount(*entry) >= config_->Get().TutorialShowCap) continue;
        out.push_back(std::move(*entry));
    }
}

std::vector<SimplifiedGameboardTutorialEntry>
SimplifiedGameboardTutorialGetter::GetTutorials(const SimplifiedGameboardTutorialLevelContent& levelContent) {
    std::vector<SimplifiedGameboardTutorialEntry> out;
    if (blocker_ && blocker_->ShouldBlockTutorials(levelContent)) return out;
    // The order of these three calls is the order in which the player sees the cards: pieces, then
    // cell traits, then special systems.
    AddUnseen(levelContent.PieceIds, SimplifiedGameboardTutorialDataType::Piece, out);
    AddUnseen(levelContent.CellTraitIds, SimplifiedGameboardTutorialDataType::CellTrait, out);
    AddUnseen(levelContent.SpecialSystemIds, SimplifiedGameboardTutorialDataType::SpecialSystem, out);
    return out;
}

std::vector<SimplifiedGameboardTutorialEntry> SimplifiedGameboardTutorialGetter::GetPieceDynamicTutorials(
    const SimplifiedGameboardTutorialLevelContent& levelContent) {
    std::vector<SimplifiedGameboardTutorialEntry> out;
    if (blocker_ && blocker_->ShouldBlockTutorials(levelContent)) return out;
    std::vector<std::string> ids;
    // Level content carries plain piece ids, while mid-level entries are catalogued with the
    // suffix. It also gives them exposures separate from the piece's card before the level.
    for (const auto& piece : levelContent.PieceIds)
        ids.push_back(piece + DYNAMIC_ID_SUFFIX);
    AddUnseen(ids, SimplifiedGameboardTutorialDataType::PieceDynamicTutorial, out);
    return out;
}

void SimplifiedGameboardTutorialSessionContent::RecordDynamicShown(const std::string& dynamicId) {
    if (std::ranges::find(shownDynamicIds_, dynamicId) == shownDynamicIds_.end())
        shownDynamicIds_.push_back(dynamicId);
}

// Drops the level content as well as the shown ids. With no current content the recorder marks
// nothing, so a later result cannot be credited to this level.
void SimplifiedGameboardTutorialSessionContent::Clear() {
    current_ = nullptr;
    shownDynamicIds_.clear();
}

SimplifiedGameboardTutorialFlow::~SimplifiedGameboardTutorialFlow() = default;

// Shows the cards one after another; each co_yield hands control to a card's routine before the
// loop goes on. Null content is replaced by an empty one, which has no ids and so gives no cards.
Fibers::Routine SimplifiedGameboardTutorialFlow::Run(LevelContentPtr levelContent) {
    if (!levelContent) levelContent = std::make_shared<SimplifiedGameboardTutorialLevelContent>();
    // Set before the cards are chosen and even when there are none, because the recorder later
    // marks all of the level's ids, not just those that had a card.
    sessionContent_->SetCurrent(levelContent);
    // Chosen once, up front, so the counts raised in the loop do not change the list being walked.
    const auto cards = tutorialGetter_->GetTutorials(*levelContent);
    for (const auto& entry : cards) {
        // Counted before it shows: a card cut short by a quit still counts.
        state_->IncrementShowAmount(entry);
        auto controller = viewControllerFactory_->Create();
        co_yield controller->Run(entry, false);
    }
}

void SimplifiedGameboardTutorialFlow::StartDynamicTutorials(
    LevelContentPtr levelContent, std::shared_ptr<ISimplifiedGameboardTutorialDynamicTriggers> triggers) {
    // Clears the earlier subscription and shown ids first, so a second start does not react to old
    // triggers or hold back cards because of the last run.
    StopDynamicTutorials();
    if (!levelContent) levelContent = std::make_shared<SimplifiedGameboardTutorialLevelContent>();
    // Fixed here for the whole run. Counts raised later do not remove an entry; the shown ids keep
    // it from repeating.
    availableDynamicTutorials_ = tutorialGetter_->GetPieceDynamicTutorials(*levelContent);
    activeTriggers_ = std::move(triggers);
    if (activeTriggers_) {
        // The callback holds the flow weakly, so the subscription does not keep it alive. The flow
        // must be owned by a shared_ptr: otherwise this pointer is empty and triggers do nothing.
        std::weak_ptr<SimplifiedGameboardTutorialFlow> weak = weak_from_this();
        triggered_ = activeTriggers_->Triggered().Subscribe([weak](const std::string& id) {
            if (auto self = weak.lock()) self->OnTriggered(id);
        });
    }
}

void SimplifiedGameboardTutorialFlow::StopDynamicTutorials() {
    // The subscription goes before the trigger source it belongs to. The ids in the session
    // content are left alone, because the recorder still needs them when the level's result
    // arrives. A card already running is not ended here.
    triggered_ = {};
    activeTriggers_ = nullptr;
    availableDynamicTutorials_.reset();
    shownDynamicIdsThisSession_.clear();
}

// Takes the full catalogued id, suffix included, since it is compared with entry.id directly. Ids
// that are unknown or were shown since the last start are ignored.
void SimplifiedGameboardTutorialFlow::OnTriggered(const std::string& id) {
    if (!availableDynamicTutorials_) return;
    if (std::ranges::find(shownDynamicIdsThisSession_, id) != shownDynamicIdsThisSession_.end()) return;
    const auto found =
        std::ranges::find_if(*availableDynamicTutorials_, [&](const auto& entry) { return entry.id == id; });
    if (found == availableDynamicTutorials_->end()) return;
    // Noted before the card's fiber starts, so the same trigger arriving again while the card is
    // up does not open a second one.
    shownDynamicIdsThisSession_.push_back(id);
    sessionContent_->RecordDynamicShown(id);
    state_->IncrementShowAmount(*found);
    // A trigger arrives as a plain callback, which cannot yield, so the card gets a fiber of its
    // own. ShowDynamic takes the entry by value because the list may be reset while the card is
    // still up.
    Fibers::FiberCtrl::Pool().Run(ShowDynamic(viewControllerFactory_->Create(), *found, activeTriggers_),
                                  false);
}

Fibers::Routine SimplifiedGameboardTutorialFlow::ShowDynamic(
    std::shared_ptr<ISimplifiedGameboardTutorialViewController> controller,
    SimplifiedGameboardTutorialEntry entry,
    std::weak_ptr<ISimplifiedGameboardTutorialDynamicTriggers> triggers) {
    // However the card's fiber ends (closed, terminated with its board), the board takes taps
    // again, unless the board is already gone.
    co_yield Fibers::FiberOnExit{[triggers] {
        if (auto live = triggers.lock()) live->SetBoardInputBlocked(false);
    }};
    // Comes after the exit handler is in place, so there is no moment when the board is blocked
    // with nothing set to release it.
    if (auto live = triggers.lock()) live->SetBoardInputBlocked(true);
    co_yield controller->Run(std::move(entry), true);
}

// Turns a finished level into stored exposures. Without an event source it subscribes to nothing
// and records nothing. The callbacks capture `this`, so their subscriptions are kept as members of
// the recorder.
SimplifiedGameboardTutorialsExposureRecorder::SimplifiedGameboardTutorialsExposureRecorder(
    const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& events,
    std::shared_ptr<ISimplifiedGameboardTutorialsState> state,
    std::shared_ptr<ISimplifiedGameboardTutorialSessionContent> sessionContent)
    : state_(std::move(state)), sessionContent_(std::move(sessionContent)) {
    if (!events) return;
    finalResult_ = events->AddFinalResult([this](const auto& data) {
        const auto current = sessionContent_->Current();
        // Only a completed level counts as exposure. After a failed one its cards can come back on
        // the next try, until the show cap stops them.
        if (!current || !data || !data->CompletedLevel()) return;
        using Type = SimplifiedGameboardTutorialDataType;
        // Marks all the level's ids, whether or not a card was shown: finishing the level counts
        // as having met the element.
        for (const auto& id : current->PieceIds)
            state_->MarkExposed(Type::Piece, id);
        for (const auto& id : current->CellTraitIds)
            state_->MarkExposed(Type::CellTrait, id);
        for (const auto& id : current->SpecialSystemIds)
            state_->MarkExposed(Type::SpecialSystem, id);
        // Mid-level cards are marked only if they were really shown, since their trigger may not
        // have fired.
        for (const auto& id : sessionContent_->ShownDynamicIds())
            state_->MarkExposed(Type::PieceDynamicTutorial, id);
    });
    // The result has to arrive before the session ends, because this empties what the result
    // callback reads.
    sessionEnded_ = events->AddSessionEnded([this](const auto&) { sessionContent_->Clear(); });
}

// Copies the board engine's content into the tutorial system's own type. The result is never null;
// null content maps to an empty object.
LevelContentPtr SimplifiedGameboardTutorialsCoreFlowBridge::Map(
    const std::shared_ptr<const BoardEngine::LevelIntroContent>& content) {
    auto mapped = std::make_shared<SimplifiedGameboardTutorialLevelContent>();
    if (!content) return mapped;
    mapped->PieceIds = content->PieceIds();
    mapped->CellTraitIds = content->CellTraitIds();
    mapped->SpecialSystemIds = content->SpecialSystemIds();
    mapped->HasScriptedFirstLevelTutorial = content->HasScriptedFirstLevelTutorial();
    return mapped;
}

Fibers::Routine SimplifiedGameboardTutorialsCoreFlowBridge::Run(
    std::shared_ptr<const BoardEngine::LevelIntroContent> levelContent) {
    co_yield flow_->Run(Map(levelContent));
}

void SimplifiedGameboardTutorialsCoreFlowBridge::StartDynamicIntros(
    std::shared_ptr<const BoardEngine::LevelIntroContent> levelContent,
    std::shared_ptr<BoardEngine::ILevelIntroTriggers> triggers) {
    // The wrapper is handed straight to the flow and kept nowhere else here, so its lifetime is in
    // the flow's hands.
    flow_->StartDynamicTutorials(
        Map(levelContent),
        std::make_shared<SimplifiedGameboardTutorialsCoreTriggersBridge>(std::move(triggers)));
}

void SimplifiedGameboardTutorialsCoreFlowBridge::StopDynamicIntros() {
    flow_->StopDynamicTutorials();
}

SimplifiedGameboardTutorialsCoreTriggersBridge::SimplifiedGameboardTutorialsCoreTriggersBridge(
    std::shared_ptr<BoardEngine::ILevelIntroTriggers> core)
    : core_(std::move(core)) {
    // Passes each board trigger on under the same id. With no core object the bridge stays silent,
    // and SetBoardInputBlocked does nothing.
    if (core_)
        coreTriggered_ =
            core_->Triggered().Subscribe([this](const std::string& id) { triggered_.Raise(id); });
}

void SimplifiedGameboardTutorialsCoreTriggersBridge::SetBoardInputBlocked(bool isBlocked) {
    if (core_) core_->SetBoardInputBlocked(isBlocked);
}

} // namespace Client::SimplifiedGameboardTutorials
