/*
 * Declares the consent question from its view to its wiring. The view holds the links and turns
 * button clicks into signals; the flow creates the view through IAssetModel, reads the links
 * through the data provider and waits for one of the signals. The factory keeps the collaborators
 * and hands them to a new flow for each request. The composer builds these parts and exposes the
 * provider and the factory to the rest of the program.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/user_consent/IUserConsentFlowFactory.h"
#include "foundation/user_consent/UserConsentConfig.h"
#include "foundation/user_consent/UserConsentController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::RuntimeTools {
class IEngineApplication;
}

namespace Client::UserConsent {

using KorvaneModules::UserConsent::UserConsentConfig;
using KorvaneModules::UserConsent::UserConsentController;

// Used both to register the template and to instantiate the view, so the two cannot drift apart.
inline constexpr const char* UserConsentViewPath = "UserConsent/UserConsentView";

// The links the view can open. Each is empty when no configuration was available, or when the flow
// has not filled it in yet.
struct UserConsentViewData {
    std::optional<std::string> termsOfServiceURL;
    std::optional<std::string> privacyPolicyURL;
};

// Asks the player to accept the terms of service and the privacy policy, with links to both.
class UserConsentView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    UserConsentView() = default;

    // Template bindings: each button calls one of the four operations below.
    Engine::Ref<Engine::UI::Button> acceptButton;
    Engine::Ref<Engine::UI::Button> cancelButton;
    Engine::Ref<Engine::UI::Button> termsOfServiceButton;
    Engine::Ref<Engine::UI::Button> privacyPolicyButton;

    // Raised on each press, without a limit of one; the flow's flags make repeated presses
    // harmless to the answer.
    Engine::Signal<>& AcceptClicked() { return acceptClicked_; }
    Engine::Signal<>& CancelClicked() { return cancelClicked_; }
    const UserConsentViewData& Data() const { return data_; }

    // Replaces both links at once. They are read when a link button is pressed, so a refresh also
    // affects a view already on screen.
    void Refresh(UserConsentViewData data) { data_ = std::move(data); }
    void OpenTermsOfService();
    void OpenPrivacyPolicy();
    void AcceptButtonClicked() { acceptClicked_.Raise(); }
    void CancelButtonClicked() { cancelClicked_.Raise(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> acceptClicked_;
    Engine::Signal<> cancelClicked_;
    UserConsentViewData data_;
    // In the order accept, cancel, terms, privacy; filled in Awake and reset in OnDestroy.
    Engine::Subscription bindings_[4];
};

// Stands between the flow and the template system, so a flow can be given a view from another
// source.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<UserConsentView> CreateUserConsentView() = 0;
};

// Instantiates the view from the template registered at UserConsentViewPath, which must exist by
// then.
class AssetModel final : public IAssetModel {
public:
    std::shared_ptr<UserConsentView> CreateUserConsentView() override;
};

// One question to the player: show the view, wait for an answer, take the view away, and quit
// the application on a decline.
class UserConsentFlow final : public std::enable_shared_from_this<UserConsentFlow> {
public:
    // The collaborators are stored as given and used without null checks, so each must be set
    // before the flow runs.
    UserConsentFlow(std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
                    std::shared_ptr<IAssetModel> assetsModel,
                    std::shared_ptr<KorvaneModules::RuntimeTools::IEngineApplication> engineApplication,
                    std::shared_ptr<UserConsentController::IDataProvider> dataProvider)
        : viewPresenter_(std::move(viewPresenter)), assetsModel_(std::move(assetsModel)),
          engineApplication_(std::move(engineApplication)), dataProvider_(std::move(dataProvider)) {}

    // The routine keeps the flow alive until it ends.
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> acceptedResult);

private:
    // The body of Run. acceptedResult must not be null: the answer is written through it and read
    // back to decide on quitting.
    static Fibers::Routine RunFlow(std::shared_ptr<UserConsentFlow> self,
                                   std::shared_ptr<Fibers::EnumeratorResult<bool>> acceptedResult);

    // These four are reached through self while the routine runs, so they live at least as long as
    // it does.
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IAssetModel> assetsModel_;
    std::shared_ptr<KorvaneModules::RuntimeTools::IEngineApplication> engineApplication_;
    std::shared_ptr<UserConsentController::IDataProvider> dataProvider_;
};

// Creates a separate flow per call, so one question's answer does not carry over to the next. The
// collaborators are shared between the flows.
class UserConsentFlowFactory final : public KorvaneModules::UserConsent::IUserConsentFlowFactory {
public:
    // Takes the data provider before the application, the reverse of UserConsentFlow's
    // constructor; the distinct types let the compiler catch a mix-up.
    UserConsentFlowFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<UserConsentController::IDataProvider> dataProvider,
        std::shared_ptr<KorvaneModules::RuntimeTools::IEngineApplication> engineApplication)
        : viewPresenter_(std::move(viewPresenter)), assetModel_(std::move(assetModel)),
          dataProvider_(std::move(dataProvider)), engineApplication_(std::move(engineApplication)) {}

    // Returns the routine for the caller to step; the result's value is meaningful once that
    // routine has finished.
    Fibers::Routine
    CreateConsentFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> acceptedResult) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<UserConsentController::IDataProvider> dataProvider_;
    std::shared_ptr<KorvaneModules::RuntimeTools::IEngineApplication> engineApplication_;
};

// Adapts the configuration getter to the interface the flow expects.
class UserConsentDataProvider final : public UserConsentController::IDataProvider {
public:
    explicit UserConsentDataProvider(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<UserConsentConfig>> configGetter)
        : configGetter_(std::move(configGetter)) {}

    // Asks the getter on each call and keeps no copy, so each flow uses whatever the getter
    // returns at that moment. The flow accepts null.
    std::shared_ptr<UserConsentConfig> Config() override { return configGetter_->Get(); }

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<UserConsentConfig>> configGetter_;
};

// Entry point for the composition system, which finds the constructor's parameters and the two
// fields by their registered names.
class UserConsentClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    UserConsentClientSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::RuntimeTools::IEngineApplication> engineApplication);

    // The same provider instance that the factory passes to its flows.
    std::shared_ptr<UserConsentController::IDataProvider> dataProvider;
    std::shared_ptr<KorvaneModules::UserConsent::IUserConsentFlowFactory> flowFactory;
};

// The placeholder template, unless a template of its path exists already.
void RegisterUserConsentViewTemplate();
// Makes the interfaces, the view and the composer known to the registry; the strings used there
// must match what is looked up.
void RegisterUserConsentClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::UserConsent
