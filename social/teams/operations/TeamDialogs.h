#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::SharedViewControllers {
class ISharedViewControllersFactory;
class ISpinnerViewController;
} // namespace KorvaneModules::SharedViewControllers

namespace KorvaneModules::Teams {

template <class T> using Answer = std::shared_ptr<Fibers::EnumeratorResult<T>>;

// A banner is named by its id; the picture is looked up by id wherever it is drawn.
class IBanner {
public:
    virtual ~IBanner() = default;
    virtual const std::string& Id() const = 0;
};

class Banner final : public IBanner {
public:
    explicit Banner(std::string id) : id_(std::move(id)) {}
    const std::string& Id() const override { return id_; }

private:
    std::string id_;
};

struct SwitchTeamInfo {
    std::string CurrentTeamName;
    std::string CurrentTeamBanner;
    std::string NewTeamName;
    std::string NewTeamBanner;
};

// The switch-team view of the team screens.
class ISwitchTeamView {
public:
    virtual ~ISwitchTeamView() = default;
    virtual Engine::Signal<>& YesPressed() = 0;
    virtual Engine::Signal<>& NoPressed() = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    // False once something else destroyed the view: a wait on it then ends as No.
    virtual bool IsAlive() const = 0;
    virtual void SetCurrentTeamName(const std::string& text) = 0;
    virtual void SetCurrentTeamBanner(const IBanner& banner) = 0;
    virtual void SetNewTeamName(const std::string& text) = 0;
    virtual void SetNewTeamBanner(const IBanner& banner) = 0;
};

class ISwitchTeamViewProvider {
public:
    virtual ~ISwitchTeamViewProvider() = default;
    // None when the view cannot be made.
    virtual std::shared_ptr<ISwitchTeamView> CreateSwitchTeamView() = 0;
};

// Until the team screens bring their switch view: no view, which every caller reads as No.
class NoSwitchTeamViewProvider final : public ISwitchTeamViewProvider {
public:
    std::shared_ptr<ISwitchTeamView> CreateSwitchTeamView() override { return nullptr; }
};

class ISwitchTeamViewController {
public:
    virtual ~ISwitchTeamViewController() = default;
    virtual Fibers::Routine ShowAndWaitForSwitchResult(Answer<bool> result) = 0;
};

// Polls its answer once per frame; the last press before a poll counts.
class SwitchTeamViewController final : public ISwitchTeamViewController {
public:
    SwitchTeamViewController(std::shared_ptr<ISwitchTeamViewProvider> viewProvider,
                             SwitchTeamInfo switchTeamInfo)
        : viewProvider(std::move(viewProvider)), switchTeamInfo(std::move(switchTeamInfo)) {}
    Fibers::Routine ShowAndWaitForSwitchResult(Answer<bool> result) override;

private:
    std::shared_ptr<ISwitchTeamViewProvider> viewProvider;
    SwitchTeamInfo switchTeamInfo;
    std::shared_ptr<ISwitchTeamView> switchTeamView;
    bool confirmedSwitch = false;
    bool inputReceived = false;
};

// The one dialog service of the teams code. Callers pass their texts localized; the displayer
// localizes only its own ("Yes", "No", "Okay", "Error", "Please wait").
class IDialogDisplayer {
public:
    virtual ~IDialogDisplayer() = default;
    virtual Fibers::Routine ShowConfirmationDialog(std::string header, std::string message,
                                                   Answer<bool> result) = 0;
    virtual Fibers::Routine ShowConfirmationDialog(std::string header, std::string message,
                                                   std::string positiveButton, std::string negativeButton,
                                                   Answer<bool> result) = 0;
    virtual Fibers::Routine ShowInfoMessage(std::string header, std::string message) = 0;
    virtual Fibers::Routine ShowErrorMessage(std::string error) = 0;
    virtual Fibers::Routine ShowSwitchTeamDialog(SwitchTeamInfo switchTeamInfo, Answer<bool> result) = 0;
    // One spinner, not counted: the first close closes it for everyone.
    virtual void ShowWaitMessage() = 0;
    virtual void CloseWaitMessage() = 0;
};

class IMessageViewControllersFactory {
public:
    virtual ~IMessageViewControllersFactory() = default;
    virtual std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> Shared() const = 0;
    virtual std::shared_ptr<ISwitchTeamViewController>
    CreateSwitchTeamViewController(SwitchTeamInfo info) = 0;
};

class MessageViewControllersFactory final : public IMessageViewControllersFactory {
public:
    MessageViewControllersFactory(
        std::shared_ptr<ISwitchTeamViewProvider> viewProvider,
        std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> shared)
        : viewProvider(std::move(viewProvider)), sharedViewControllersFactory(std::move(shared)) {}
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> Shared() const override {
        return sharedViewControllersFactory;
    }
    std::shared_ptr<ISwitchTeamViewController> CreateSwitchTeamViewController(SwitchTeamInfo info) override {
        return std::make_shared<SwitchTeamViewController>(viewProvider, std::move(info));
    }

private:
    std::shared_ptr<ISwitchTeamViewProvider> viewProvider;
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViewControllersFactory;
};

class DialogDisplayer final : public IDialogDisplayer {
public:
    explicit DialogDisplayer(std::shared_ptr<IMessageViewControllersFactory> messageViewControllersFactory)
        : messageViewControllersFactory(std::move(messageViewControllersFactory)) {}
    Fibers::Routine ShowConfirmationDialog(std::string header, std::string message,
                                           Answer<bool> result) override;
    Fibers::Routine ShowConfirmationDialog(std::string header, std::string message,
                                           std::string positiveButton, std::string negativeButton,
                                           Answer<bool> result) override;
    Fibers::Routine ShowInfoMessage(std::string header, std::string message) override;
    Fibers::Routine ShowErrorMessage(std::string error) override;
    Fibers::Routine ShowSwitchTeamDialog(SwitchTeamInfo switchTeamInfo, Answer<bool> result) override;
    void ShowWaitMessage() override;
    void CloseWaitMessage() override;

private:
    std::shared_ptr<IMessageViewControllersFactory> messageViewControllersFactory;
    std::shared_ptr<SharedViewControllers::ISpinnerViewController> spinnerViewController;
};

} // namespace KorvaneModules::Teams
