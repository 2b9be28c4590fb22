/*
 * Declares the cards that explain board elements to a player before and during a level. The
 * catalogue feeds a provider that looks entries up by type and id, and a getter combines that
 * provider with the saved state, the configuration and a blocker to answer which cards a level
 * calls for. The flow holds the getter and a view controller factory, and the two bridges connect
 * it to the board core's own intro interfaces. Flow and exposure recorder are both given a state
 * and a session content, which is how a level's elements remain known until its result arrives.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "board/engine/level_data/LevelIntro.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialsRecords.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {
// Held here only through std::shared_ptr, which accepts an incomplete type, so a forward
// declaration is enough. Code that calls into it has to include the real header.
class IUserSettings;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace Client::SimplifiedGameboardTutorials {

// The type is half of the key for counts and exposure marks, so an id used under two types is
// tracked twice, once for each. The values are written out so that reordering the enumerators
// cannot change them.
enum class SimplifiedGameboardTutorialDataType : std::int32_t {
    Piece = 0,
    CellTrait = 1,
    SpecialSystem = 2,
    PieceDynamicTutorial = 3,
};

// "{type}:{id}": the key of a card's show count and of an element's exposure mark.
std::string SimplifiedGameboardTutorialKey(SimplifiedGameboardTutorialDataType dataType,
                                           const std::string& id);

// One card of the catalogue. A default-made entry is a Piece with an empty id, so an entry that
// was not filled in still looks like a valid type.
struct SimplifiedGameboardTutorialEntry {
    SimplifiedGameboardTutorialDataType dataType = SimplifiedGameboardTutorialDataType::Piece;
    std::string id;
    std::string pieceViewName;

    SimplifiedGameboardTutorialDataType DataType() const { return dataType; }
    const std::string& Id() const { return id; }
    const std::string& PieceViewName() const { return pieceViewName; }
    // Built anew from type and id at each call. Changing either on an entry therefore points it at
    // another count: Piece "box" and CellTrait "box" do not share one.
    std::string CountKey() const { return SimplifiedGameboardTutorialKey(dataType, id); }
};

class ISimplifiedGameboardTutorialDatabase {
public:
    virtual ~ISimplifiedGameboardTutorialDatabase() = default;
    // Hands out a reference, so the result is good only while the database lives and its list is
    // left unchanged.
    virtual const std::vector<SimplifiedGameboardTutorialEntry>& Entries() const = 0;
};

// The catalogue: the entries authored in its JSON text asset, then the cards every board element
// declares with its looks (`BoardEngine::ElementCard`), its pieces' cards before a level and then
// their mid-level ones. An authored entry comes first, so it stands in for an element's own.
class SimplifiedGameboardTutorialDatabase final : public ISimplifiedGameboardTutorialDatabase {
public:
    static constexpr const char* ResourcePath =
        "SimplifiedGameboardTutorials/SimplifiedGameboardTutorialDatabase";

    std::vector<SimplifiedGameboardTutorialEntry> entries;
    const std::vector<SimplifiedGameboardTutorialEntry>& Entries() const override { return entries; }
    // Raises when the asset is missing or unreadable.
    static std::shared_ptr<SimplifiedGameboardTutorialDatabase> Load();
    // The elements' own cards, in that order.
    static std::vector<SimplifiedGameboardTutorialEntry> ElementEntries();
};

// The record type in the builder's template argument makes this namespace an associated one, so an
// unqualified call finds these overloads by argument-dependent lookup. Keep them in the namespace
// of the records they describe.
void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<SimplifiedGameboardTutorialDataType>& e);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SimplifiedGameboardTutorialEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SimplifiedGameboardTutorialDatabase>& r);

// What a level contains, as bare ids in one list for each of three data types.
// PieceDynamicTutorial has no list of its own here. It is passed around as a pointer to const, so
// several holders can share one snapshot and none can alter it through that pointer.
class SimplifiedGameboardTutorialLevelContent {
public:
    std::vector<std::string> PieceIds;
    std::vector<std::string> CellTraitIds;
    std::vector<std::string> SpecialSystemIds;
    // Read by ScriptedFirstLevelTutorialBlocker, which blocks the cards of a level that sets it.
    // The default lets the cards through.
    bool HasScriptedFirstLevelTutorial = false;
};
using LevelContentPtr = std::shared_ptr<const SimplifiedGameboardTutorialLevelContent>;

class ISimplifiedGameboardTutorialProvider {
public:
    virtual ~ISimplifiedGameboardTutorialProvider() = default;
    // An empty optional is the answer for an element without a card, so callers must test the
    // result before using it.
    virtual std::optional<SimplifiedGameboardTutorialEntry>
    TryGetEntry(SimplifiedGameboardTutorialDataType dataType, const std::string& id) const = 0;
};

class SimplifiedGameboardTutorialProvider final : public ISimplifiedGameboardTutorialProvider {
public:
    // Shares ownership of the catalogue, so the database lives at least as long as the provider
    // that searches it.
    explicit SimplifiedGameboardTutorialProvider(
        std::shared_ptr<const ISimplifiedGameboardTutorialDatabase> database)
        : database_(std::move(database)) {}
    std::optional<SimplifiedGameboardTutorialEntry> TryGetEntry(SimplifiedGameboardTutorialDataType dataType,
                                                                const std::string& id) const override;

private:
    std::shared_ptr<const ISimplifiedGameboardTutorialDatabase> database_;
};

class ISimplifiedGameboardTutorialsConfigGetter {
public:
    virtual ~ISimplifiedGameboardTutorialsConfigGetter() = default;
    // Returns a copy. Code that needs several values to agree within one decision should call this
    // once and keep the result, as two calls may see different configurations.
    virtual SimplifiedGameboardTutorialsConfig Get() = 0;
};

// Read afresh at every use; the defaults when there is no configuration.
class SimplifiedGameboardTutorialsConfigGetter final : public ISimplifiedGameboardTutorialsConfigGetter {
public:
    explicit SimplifiedGameboardTutorialsConfigGetter(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<SimplifiedGameboardTutorialsConfig>>
            getter)
        : getter_(std::move(getter)) {}
    SimplifiedGameboardTutorialsConfig Get() override;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<SimplifiedGameboardTutorialsConfig>> getter_;
};

class ISimplifiedGameboardTutorialsBlocker {
public:
    virtual ~ISimplifiedGameboardTutorialsBlocker() = default;
    // True means that the level gets no cards. The content is passed in so that a blocker can
    // decide by level, though it may ignore it.
    virtual bool ShouldBlockTutorials(const SimplifiedGameboardTutorialLevelContent& levelContent) = 0;
};

class ISimplifiedGameboardTutorialsBlockerRegistry {
public:
    virtual ~ISimplifiedGameboardTutorialsBlockerRegistry() = default;
    virtual void Register(std::shared_ptr<ISimplifiedGameboardTutorialsBlocker> blocker) = 0;
    // Takes the same pointer that was registered, so whoever registers a blocker has to keep it in
    // order to withdraw it.
    virtual void Unregister(const std::shared_ptr<ISimplifiedGameboardTutorialsBlocker>& blocker) = 0;
};

// The feature's switch. It asks the configuration at each question and stores no answer, so a
// changed setting counts from the next question on.
class ConfigTutorialsBlocker final : public ISimplifiedGameboardTutorialsBlocker {
public:
    // The config must not be null, as it is dereferenced without a test.
    explicit ConfigTutorialsBlocker(std::shared_ptr<ISimplifiedGameboardTutorialsConfigGetter> config)
        : config_(std::move(config)) {}
    bool ShouldBlockTutorials(const SimplifiedGameboardTutorialLevelContent&) override {
        // Inverts the setting: Enabled is true by default, which gives false here and leaves the
        // cards unblocked.
        return !config_->Get().Enabled;
    }

private:
    std::shared_ptr<ISimplifiedGameboardTutorialsConfigGetter> config_;
};

// Needs no state of its own, since the level content already carries the answer.
class ScriptedFirstLevelTutorialBlocker final : public ISimplifiedGameboardTutorialsBlocker {
public:
    bool ShouldBlockTutorials(const SimplifiedGameboardTutorialLevelContent& levelContent) override {
        return levelContent.HasScriptedFirstLevelTutorial;
    }
};

// Blocks as soon as one of its blockers does, asking them in registration order.
class SimplifiedGameboardTutorialsBlockerRegistry final : public ISimplifiedGameboardTutorialsBlockerRegistry,
                                                          public ISimplifiedGameboardTutorialsBlocker {
public:
    void Register(std::shared_ptr<ISimplifiedGameboardTutorialsBlocker> blocker) override;
    void Unregister(const std::shared_ptr<ISimplifiedGameboardTutorialsBlocker>& blocker) override;
    // The registry is a blocker too, so it can be handed over wherever a single blocker is
    // expected, and that user need not know how many stand behind it.
    bool ShouldBlockTutorials(const SimplifiedGameboardTutorialLevelContent& levelContent) override;

private:
    // The vector keeps registration order, and shared ownership keeps each blocker alive while it
    // is listed.
    std::vector<std::shared_ptr<ISimplifiedGameboardTutorialsBlocker>> blockers_;
};

// Two separate records: whether an element has been exposed, and how often a card has shown.
// Changing one says nothing about the other.
class ISimplifiedGameboardTutorialsState {
public:
    virtual ~ISimplifiedGameboardTutorialsState() = default;
    // Takes type and id rather than an entry, so an element that has no card in the catalogue can
    // be asked about and marked as well.
    virtual bool WasExposed(SimplifiedGameboardTutorialDataType dataType, const std::string& id) = 0;
    virtual void MarkExposed(SimplifiedGameboardTutorialDataType dataType, const std::string& id) = 0;
    // This is the number that TutorialShowCap limits. With the default cap of 3, a card shown
    // three times has reached it.
    virtual std::int32_t GetShowAmount(const SimplifiedGameboardTutorialEntry& entry) = 0;
    virtual void IncrementShowAmount(const SimplifiedGameboardTutorialEntry& entry) = 0;
    virtual void Clear() = 0;
};

// Over the saved record, changed in place and saved locally after each change.
class SimplifiedGameboardTutorialsState final : public ISimplifiedGameboardTutorialsState {
public:
    explicit SimplifiedGameboardTutorialsState(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    bool WasExposed(SimplifiedGameboardTutorialDataType dataType, const std::string& id) override;
    void MarkExposed(SimplifiedGameboardTutorialDataType dataType, const std::string& id) override;
    std::int32_t GetShowAmount(const SimplifiedGameboardTutorialEntry& entry) override;
    void IncrementShowAmount(const SimplifiedGameboardTutorialEntry& entry) override;
    void Clear() override;

private:
    // Returns a reference and not a copy, which is what lets the methods change the record in
    // place.
    SimplifiedGameboardTutorialsPersistableState& Record();
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    // Belongs to this object and not to the user settings, so whatever it holds is gone when the
    // object is.
    SimplifiedGameboardTutorialsPersistableState fallback_;
};

// Separates the cards shown ahead of a level from those that wait for a trigger during it. Both
// questions take the same level content.
class ISimplifiedGameboardTutorialGetter {
public:
    virtual ~ISimplifiedGameboardTutorialGetter() = default;
    virtual std::vector<SimplifiedGameboardTutorialEntry>
    GetTutorials(const SimplifiedGameboardTutorialLevelContent& levelContent) = 0;
    virtual std::vector<SimplifiedGameboardTutorialEntry>
    GetPieceDynamicTutorials(const SimplifiedGameboardTutorialLevelContent& levelContent) = 0;
};

class SimplifiedGameboardTutorialGetter final : public ISimplifiedGameboardTutorialGetter {
public:
    static constexpr const char* DYNAMIC_ID_SUFFIX = "_Dynamic";

    SimplifiedGameboardTutorialGetter(std::shared_ptr<ISimplifiedGameboardTutorialProvider> provider,
                                      std::shared_ptr<ISimplifiedGameboardTutorialsState> state,
                                      std::shared_ptr<ISimplifiedGameboardTutorialsConfigGetter> config,
                                      std::shared_ptr<ISimplifiedGameboardTutorialsBlocker> blocker)
        : provider_(std::move(provider)), state_(std::move(state)), config_(std::move(config)),
          blocker_(std::move(blocker)) {}
    std::vector<SimplifiedGameboardTutorialEntry>
    GetTutorials(const SimplifiedGameboardTutorialLevelContent& levelContent) override;
    std::vector<SimplifiedGameboardTutorialEntry>
    GetPieceDynamicTutorials(const SimplifiedGameboardTutorialLevelContent& levelContent) override;

private:
    // Bare ids do not tell their type, so the caller has to pair each list with the right one,
    // such as CellTraitIds with CellTrait. A wrong pairing would look up other keys.
    void AddUnseen(const std::vector<std::string>& ids, SimplifiedGameboardTutorialDataType dataType,
                   std::vector<SimplifiedGameboardTutorialEntry>& out);

    std::shared_ptr<ISimplifiedGameboardTutorialProvider> provider_;
    std::shared_ptr<ISimplifiedGameboardTutorialsState> state_;
    std::shared_ptr<ISimplifiedGameboardTutorialsConfigGetter> config_;
    // Typed as the plain blocker interface, so one blocker or a whole registry fits.
    std::shared_ptr<ISimplifiedGameboardTutorialsBlocker> blocker_;
};

class ISimplifiedGameboardTutorialSessionContent {
public:
    virtual ~ISimplifiedGameboardTutorialSessionContent() = default;
    // Null until SetCurrent has been called with some content, so test it before use.
    virtual LevelContentPtr Current() const = 0;
    // Refers to the live list. A caller that may record or clear ids while walking it should walk
    // a copy.
    virtual const std::vector<std::string>& ShownDynamicIds() const = 0;
    virtual void SetCurrent(LevelContentPtr levelContent) = 0;
    virtual void RecordDynamicShown(const std::string& dynamicId) = 0;
    virtual void Clear() = 0;
};

class SimplifiedGameboardTutorialSessionContent final : public ISimplifiedGameboardTutorialSessionContent {
public:
    LevelContentPtr Current() const override { return current_; }
    const std::vector<std::string>& ShownDynamicIds() const override { return shownDynamicIds_; }
    // Replaces only the level content and leaves shownDynamicIds_ as it was, so ids from an
    // earlier level are not dropped by setting a new one. Null is accepted and means no current
    // level.
    void SetCurrent(LevelContentPtr levelContent) override { current_ = std::move(levelContent); }
    void RecordDynamicShown(const std::string& dynamicId) override;
    void Clear() override;

private:
    LevelContentPtr current_;
    std::vector<std::string> shownDynamicIds_;
};

class ISimplifiedGameboardTutorialDynamicTriggers {
public:
    virtual ~ISimplifiedGameboardTutorialDynamicTriggers() = default;
    // The signal belongs to the triggers object, so a subscriber has to keep that object alive for
    // as long as it wants to listen.
    virtual Engine::Signal<const std::string&>& Triggered() = 0;
    // Each call with true needs a later call with false, or the board stays without input.
    virtual void SetBoardInputBlocked(bool isBlocked) = 0;
};

// Shows one card and ends when the player has closed it (the card itself is its own Part).
class ISimplifiedGameboardTutorialViewController {
public:
    virtual ~ISimplifiedGameboardTutorialViewController() = default;
    // The entry comes by value because a routine is suspended and resumed. A reference could
    // outlive the caller's object.
    virtual Fibers::Routine Run(SimplifiedGameboardTutorialEntry entry, bool isDynamic) = 0;
};

class ISimplifiedGameboardTutorialViewControllerFactory {
public:
    virtual ~ISimplifiedGameboardTutorialViewControllerFactory() = default;
    virtual std::shared_ptr<ISimplifiedGameboardTutorialViewController> Create() = 0;
};

class ISimplifiedGameboardTutorialFlow {
public:
    virtual ~ISimplifiedGameboardTutorialFlow() = default;
    // The pointer is taken by value, so the routine itself keeps the content alive across its
    // suspensions.
    virtual Fibers::Routine Run(LevelContentPtr levelContent) = 0;
    virtual void
    StartDynamicTutorials(LevelContentPtr levelContent,
                          std::shared_ptr<ISimplifiedGameboardTutorialDynamicTriggers> triggers) = 0;
    virtual void StopDynamicTutorials() = 0;
};

// Inheriting from enable_shared_from_this requires the flow to be owned by a std::shared_ptr
// before it can hand out pointers to itself, so create it with std::make_shared and not on the
// stack.
class SimplifiedGameboardTutorialFlow final
    : public ISimplifiedGameboardTutorialFlow,
      public std::enable_shared_from_this<SimplifiedGameboardTutorialFlow> {
public:
    SimplifiedGameboardTutorialFlow(
        std::shared_ptr<ISimplifiedGameboardTutorialGetter> tutorialGetter,
        std::shared_ptr<ISimplifiedGameboardTutorialsState> state,
        std::shared_ptr<ISimplifiedGameboardTutorialViewControllerFactory> factory,
        std::shared_ptr<ISimplifiedGameboardTutorialSessionContent> sessionContent)
        : tutorialGetter_(std::move(tutorialGetter)), state_(std::move(state)),
          viewControllerFactory_(std::move(factory)), sessionContent_(std::move(sessionContent)) {}
    ~SimplifiedGameboardTutorialFlow() override;

    Fibers::Routine Run(LevelContentPtr levelContent) override;
    void
    StartDynamicTutorials(LevelContentPtr levelContent,
                          std::shared_ptr<ISimplifiedGameboardTutorialDynamicTriggers> triggers) override;
    void StopDynamicTutorials() override;

private:
    // The id refers to the string of whoever raised the signal. Copy it if it is needed after this
    // call.
    void OnTriggered(const std::string& id);
    // Static, with everything it needs passed by value, so an open card does not depend on the
    // flow still existing. The triggers are weak so that the card does not keep them alive, and
    // they must be locked and tested before each use.
    static Fibers::Routine ShowDynamic(std::shared_ptr<ISimplifiedGameboardTutorialViewController> controller,
                                       SimplifiedGameboardTutorialEntry entry,
                                       std::weak_ptr<ISimplifiedGameboardTutorialDynamicTriggers> triggers);

    std::shared_ptr<ISimplifiedGameboardTutorialGetter> tutorialGetter_;
    std::shared_ptr<ISimplifiedGameboardTutorialsState> state_;
    std::shared_ptr<ISimplifiedGameboardTutorialViewControllerFactory> viewControllerFactory_;
    std::shared_ptr<ISimplifiedGameboardTutorialSessionContent> sessionContent_;
    // The optional tells "not determined" apart from "determined, and there are none", which an
    // empty vector alone could not.
    std::optional<std::vector<SimplifiedGameboardTutorialEntry>> availableDynamicTutorials_;
    // Keeps the signal's owner alive while triggered_ is subscribed to it. Members are destroyed
    // in reverse order, so the subscription declared below goes first; keep the two in this order.
    std::shared_ptr<ISimplifiedGameboardTutorialDynamicTriggers> activeTriggers_;
    Engine::Subscription triggered_;
    // A list of the flow's own, apart from the ids in sessionContent_, so clearing the session
    // content does not empty it.
    std::vector<std::string> shownDynamicIdsThisSession_;
};

// A won level masters every element it contains; the session's content is dropped when it ends.
class SimplifiedGameboardTutorialsExposureRecorder {
public:
    // The events object is not stored, only the two subscriptions made on it. There is no method
    // to call afterwards, so the creator just has to keep the recorder alive for it to hear
    // results.
    SimplifiedGameboardTutorialsExposureRecorder(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& events,
        std::shared_ptr<ISimplifiedGameboardTutorialsState> state,
        std::shared_ptr<ISimplifiedGameboardTutorialSessionContent> sessionContent);

private:
    std::shared_ptr<ISimplifiedGameboardTutorialsState> state_;
    std::shared_ptr<ISimplifiedGameboardTutorialSessionContent> sessionContent_;
    // Both subscriptions are declared after the state and the session content, so on destruction
    // they end before those pointers are released.
    Engine::Subscription finalResult_;
    Engine::Subscription sessionEnded_;
};

// The board core's level intro over the cards' flow.
class SimplifiedGameboardTutorialsCoreFlowBridge final : public BoardEngine::ILevelIntroFlow {
public:
    explicit SimplifiedGameboardTutorialsCoreFlowBridge(
        std::shared_ptr<ISimplifiedGameboardTutorialFlow> flow)
        : flow_(std::move(flow)) {}
    // Translates the board core's content into this feature's own type, so that the flow's
    // interface needs no BoardEngine types.
    static LevelContentPtr Map(const std::shared_ptr<const BoardEngine::LevelIntroContent>& content);
    Fibers::Routine Run(std::shared_ptr<const BoardEngine::LevelIntroContent> levelContent) override;
    // The flow accepts only its own trigger interface, so the core's triggers need an adapter such
    // as SimplifiedGameboardTutorialsCoreTriggersBridge.
    void StartDynamicIntros(std::shared_ptr<const BoardEngine::LevelIntroContent> levelContent,
                            std::shared_ptr<BoardEngine::ILevelIntroTriggers> triggers) override;
    void StopDynamicIntros() override;

private:
    std::shared_ptr<ISimplifiedGameboardTutorialFlow> flow_;
};

class SimplifiedGameboardTutorialsCoreTriggersBridge final
    : public ISimplifiedGameboardTutorialDynamicTriggers {
public:
    explicit SimplifiedGameboardTutorialsCoreTriggersBridge(
        std::shared_ptr<BoardEngine::ILevelIntroTriggers> core);
    // This is the bridge's own signal and not the core's. Whoever subscribes here depends on the
    // bridge staying alive.
    Engine::Signal<const std::string&>& Triggered() override { return triggered_; }
    void SetBoardInputBlocked(bool isBlocked) override;

private:
    std::shared_ptr<BoardEngine::ILevelIntroTriggers> core_;
    Engine::Signal<const std::string&> triggered_;
    // Declared last and so destroyed first, which ends the subscription to the core before
    // triggered_ is torn down.
    Engine::Subscription coreTriggered_;
};

} // namespace Client::SimplifiedGameboardTutorials
