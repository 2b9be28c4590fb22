/*
 * Declares the steps between choosing a booster and seeing its effect. The two activation flows
 * read the selector, run boosters through IBoosters and clear the selection afterwards. Runnables
 * are registered per booster id, and the placeholder ones reach the player through two small
 * controllers over a shared dialog. Separately, a queue collects board boosters requested by other
 * features. Collaborators are held by shared_ptr, so they stay alive as long as the object that
 * uses them.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/boosters/BoosterModel.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::SharedViewControllers {
// A forward declaration is enough here, since the header only names shared pointers to this type;
// the source file includes the full definition.
class IBasicDialogViewController;
}

namespace KorvaneModules::Boosters::GameCore {

// Activates whatever is selected when its routine runs, so callers pass no boosters.
class IPreLevelBoosterActivationFlow {
public:
    virtual ~IPreLevelBoosterActivationFlow() = default;
    virtual Fibers::Routine Run() = 0;
};

// Runs every selected pre-level booster once, paying only for those chosen as `Normal`.
class SelectedPreLevelBoosterActivationFlow final : public IPreLevelBoosterActivationFlow {
public:
    // The list of pre-level boosters is fixed at construction. A selected id that is not in it is
    // passed over by Run.
    SelectedPreLevelBoosterActivationFlow(std::shared_ptr<IBoosters> boosters,
                                          std::shared_ptr<IBoosterSelector> selector,
                                          std::vector<std::shared_ptr<IBooster>> preLevelBoosters)
        : boosters_(std::move(boosters)), selector_(std::move(selector)),
          preLevel_(std::move(preLevelBoosters)) {}
    Fibers::Routine Run() override;

private:
    std::shared_ptr<IBoosters> boosters_;
    std::shared_ptr<IBoosterSelector> selector_;
    std::vector<std::shared_ptr<IBooster>> preLevel_;
};

// Handles one booster per call, unlike the pre-level flow, and takes it from the caller instead of
// the selector.
class IInGameBoosterActivationFlow {
public:
    virtual ~IInGameBoosterActivationFlow() = default;
    // The booster is passed as a shared_ptr by value so that the coroutine keeps it alive across
    // its yields.
    virtual Fibers::Routine Run(std::shared_ptr<IBooster> booster) = 0;
};

// Offers the refill when none is owned, then runs the booster and deselects it.
class InGameBoosterActivationFlow final : public IInGameBoosterActivationFlow {
public:
    InGameBoosterActivationFlow(std::shared_ptr<IBoosters> boosters,
                                std::shared_ptr<IBoosterSelector> selector,
                                std::shared_ptr<IRefillBoosterFlowRunner> refill)
        : boosters_(std::move(boosters)), selector_(std::move(selector)), refill_(std::move(refill)) {}
    Fibers::Routine Run(std::shared_ptr<IBooster> booster) override;

private:
    std::shared_ptr<IBoosters> boosters_;
    std::shared_ptr<IBoosterSelector> selector_;
    // Used only when the booster is neither in stock nor unlimited; its result decides whether the
    // run goes ahead.
    std::shared_ptr<IRefillBoosterFlowRunner> refill_;
};

// Tells the player that a booster was activated. The routine ends when the message has been
// closed, so a caller that yields it continues only after that.
class IBoosterActivatedViewController {
public:
    virtual ~IBoosterActivatedViewController() = default;
    // The name is taken by value: a coroutine keeps a reference parameter as a reference, which
    // could dangle after the first yield.
    virtual Fibers::Routine ShowView(std::string boosterName) = 0;
};

class BoosterActivatedViewController final : public IBoosterActivatedViewController {
public:
    static constexpr const char* Header = "Booster Activated";

    explicit BoosterActivatedViewController(
        std::shared_ptr<SharedViewControllers::IBasicDialogViewController> dialog)
        : dialog_(std::move(dialog)) {}
    Fibers::Routine ShowView(std::string boosterName) override;

private:
    // RegisterPlaceholderRunnables gives this same dialog to the confirm controller. The in-game
    // runnable uses the two in turn, with the question closed before the message opens.
    std::shared_ptr<SharedViewControllers::IBasicDialogViewController> dialog_;
};

// Asks whether to activate a booster. The answer is in `result` once the routine has ended, and
// `result` must not be null because it is written without a check.
class IInGameBoosterConfirmViewController {
public:
    virtual ~IInGameBoosterConfirmViewController() = default;
    virtual Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result,
                                     std::string boosterName) = 0;
};

// Only a click on the first button, "Activate", counts as consent; any other way of closing the
// dialog gives false.
class InGameBoosterConfirmViewController final : public IInGameBoosterConfirmViewController {
public:
    static constexpr const char* Header = "InGame Booster Confirm";

    explicit InGameBoosterConfirmViewController(
        std::shared_ptr<SharedViewControllers::IBasicDialogViewController> dialog)
        : dialog_(std::move(dialog)) {}
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result,
                             std::string boosterName) override;

private:
    std::shared_ptr<SharedViewControllers::IBasicDialogViewController> dialog_;
};

// Stands in for a pre-level booster's board effect: says it was activated.
class PreLevelBoosterRunnable final : public IRunnableBooster {
public:
    PreLevelBoosterRunnable(std::shared_ptr<IBoosterActivatedViewController> activated,
                            std::string boosterName)
        : activated_(std::move(activated)), boosterName_(std::move(boosterName)) {}
    // Reports success without asking, once the message has been closed.
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<RunnableBoosterResult>> result) override;

private:
    std::shared_ptr<IBoosterActivatedViewController> activated_;
    std::string boosterName_;
};

// Stands in for an in-game booster's board effect: asks first.
class InGameBoosterRunnable final : public IRunnableBooster {
public:
    InGameBoosterRunnable(std::shared_ptr<IInGameBoosterConfirmViewController> confirm,
                          std::shared_ptr<IBoosterActivatedViewController> activated, std::string boosterName)
        : confirm_(std::move(confirm)), activated_(std::move(activated)),
          boosterName_(std::move(boosterName)) {}
    // Success depends on the player's answer, so a caller has to read the result and not assume
    // that the booster took effect.
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<RunnableBoosterResult>> result) override;

private:
    std::shared_ptr<IInGameBoosterConfirmViewController> confirm_;
    std::shared_ptr<IBoosterActivatedViewController> activated_;
    std::string boosterName_;
};

struct GameCoreBoosterDefaults {
    // A runnable for every booster, so that each can be run before the board registers its own.
    static void RegisterPlaceholderRunnables(
        IBoosterRunnableRegistry& runnableRegistry, const IGameCoreBoosters& boosters,
        std::shared_ptr<SharedViewControllers::IBasicDialogViewController> basicDialogViewController);
};

// Holds requests until someone takes them out. Reading the list does not consume it: each handled
// id has to be removed explicitly.
class IPendingBoardBoosterRequests {
public:
    virtual ~IPendingBoardBoosterRequests() = default;
    virtual void Enqueue(const std::string& boosterId) = 0;
    // Returns the live list and not a copy. Enqueue and Remove change it and can invalidate
    // iterators, so a loop that removes entries needs a copy to walk.
    virtual const std::vector<std::string>& GetPendingBoosterIds() const = 0;
    virtual void Remove(const std::string& boosterId) = 0;
};

// Board boosters other features want placed at the next level start, in request order.
class PendingBoardBoosterRequests final : public IPendingBoardBoosterRequests {
public:
    // Duplicates are kept. An id requested twice is listed twice and takes two calls of Remove to
    // clear.
    void Enqueue(const std::string& boosterId) override { boosterIds_.push_back(boosterId); }
    const std::vector<std::string>& GetPendingBoosterIds() const override { return boosterIds_; }
    void Remove(const std::string& boosterId) override;

private:
    std::vector<std::string> boosterIds_;
};

// Creates the queue and exposes it through its interface. Features have to share this one pointer,
// since another composer would have a separate queue.
class PendingBoardBoosterRequestsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    PendingBoardBoosterRequestsSystemComposer()
        : pendingBoardBoosterRequests(std::make_shared<PendingBoardBoosterRequests>()) {}
    std::shared_ptr<IPendingBoardBoosterRequests> pendingBoardBoosterRequests;
};

} // namespace KorvaneModules::Boosters::GameCore
