/*
 * Keeps pictures and frames on user image widgets up to date and builds the objects that do so. An
 * update enters through UserImagesUpdater, whose only link to the widgets' controllers is the
 * repository; the repository relies on a factory, which hands each new controller the same two
 * provider registries. Entries built from templates receive the updater through a lifecycle
 * handler instead of a constructor. One composer publishes the updater and the registries, and a
 * second one, for canvases, takes an updater and publishes the widget instantiator.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "services/user_images/UserImages.h"

#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::UserImages {

class IUserImageWidgetController {
public:
    virtual ~IUserImageWidgetController() = default;
    virtual void Update(const UserImageUpdateParameters& parameters) = 0;
    virtual void CancelUpdate() = 0;
};

// One widget's picture and frame; its own fiber runs the picture's routine, so a later update
// ends the earlier one.
class UserImageWidgetController final : public IUserImageWidgetController {
public:
    // The widget is a plain pointer and is not owned, so it must outlive the controller's use of
    // it; the registries are shared with the other controllers made by the same factory.
    UserImageWidgetController(IUserImageWidget* widget,
                              std::shared_ptr<IUserImageProviderRegistry> imageProviders,
                              std::shared_ptr<IUserImageFrameProviderRegistry> frameProviders)
        : widget_(widget), imageProviders_(std::move(imageProviders)),
          frameProviders_(std::move(frameProviders)) {}

    void Update(const UserImageUpdateParameters& parameters) override;
    void CancelUpdate() override { fiber_.Terminate(); }
    const Fibers::Fiber& UpdateFiber() const { return fiber_; }

private:
    IUserImageWidget* widget_;
    std::shared_ptr<IUserImageProviderRegistry> imageProviders_;
    std::shared_ptr<IUserImageFrameProviderRegistry> frameProviders_;
    // Declared last, so it is destroyed first: members go in reverse order, and the registries are
    // still held while the fiber is torn down.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

class IUserImageWidgetControllerFactory {
public:
    virtual ~IUserImageWidgetControllerFactory() = default;
    virtual std::shared_ptr<IUserImageWidgetController>
    CreateUserImageWidgetController(IUserImageWidget* widget) = 0;
};

class UserImageWidgetControllerFactory final : public IUserImageWidgetControllerFactory {
public:
    UserImageWidgetControllerFactory(std::shared_ptr<IUserImageProviderRegistry> imageProviders,
                                     std::shared_ptr<IUserImageFrameProviderRegistry> frameProviders)
        : imageProviders_(std::move(imageProviders)), frameProviders_(std::move(frameProviders)) {}
    std::shared_ptr<IUserImageWidgetController>
    CreateUserImageWidgetController(IUserImageWidget* widget) override {
        // Makes a new controller at each call, even for a widget that already has one; keeping one
        // per widget is left to the repository's map.
        return std::make_shared<UserImageWidgetController>(widget, imageProviders_, frameProviders_);
    }

private:
    std::shared_ptr<IUserImageProviderRegistry> imageProviders_;
    std::shared_ptr<IUserImageFrameProviderRegistry> frameProviders_;
};

class IUserImageWidgetControllerRepository {
public:
    virtual ~IUserImageWidgetControllerRepository() = default;
    virtual std::shared_ptr<IUserImageWidgetController> CreateController(IUserImageWidget* widget) = 0;
    virtual std::shared_ptr<IUserImageWidgetController> GetController(IUserImageWidget* widget) = 0;
    virtual void RemoveController(IUserImageWidget* widget) = 0;
};

class UserImageWidgetControllerRepository final : public IUserImageWidgetControllerRepository {
public:
    explicit UserImageWidgetControllerRepository(std::shared_ptr<IUserImageWidgetControllerFactory> factory)
        : factory_(std::move(factory)) {}
    std::shared_ptr<IUserImageWidgetController> CreateController(IUserImageWidget* widget) override;
    std::shared_ptr<IUserImageWidgetController> GetController(IUserImageWidget* widget) override;
    // Drops the repository's share only: a controller somebody else still holds lives on. A widget
    // with no entry is no error, as erase by key then removes nothing.
    void RemoveController(IUserImageWidget* widget) override { controllers_.erase(widget); }

private:
    std::shared_ptr<IUserImageWidgetControllerFactory> factory_;
    // The key is the bare address, which the map compares but does not follow. An entry left
    // behind after its widget is destroyed could be found again by a new widget at the same
    // address, so removal must be tied to the widget's end.
    std::map<IUserImageWidget*, std::shared_ptr<IUserImageWidgetController>> controllers_;
};

class UserImagesUpdater final : public IUserImagesUpdater {
public:
    explicit UserImagesUpdater(std::shared_ptr<IUserImageWidgetControllerRepository> repository)
        : repository_(std::move(repository)) {}
    void UpdateUserImageWidget(UserImageUpdateParameters parameters, IUserImageWidget* widget) override;
    void NotifyUserImageWidgetRemoved(IUserImageWidget* widget) override;

private:
    std::shared_ptr<IUserImageWidgetControllerRepository> repository_;
};

// The picture of the type "default": a random portrait by the id's hash, or the widget's default.
class DefaultUserImageProvider final : public IUserImageProvider {
public:
    static constexpr const char* ID = "default";
    std::string Type() const override { return ID; }
    // The id comes by value, so the routine can own its text after the caller's string is gone;
    // the widget is only pointed to and must stay alive while the routine uses it.
    Fibers::Routine UpdateUserImage(std::string id, IUserImageWidget* widget) override;
    // -1 for no id; else a hash of the id stable within the run.
    static std::int32_t Seed(const std::optional<std::string>& id);
};

class UserImagesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    UserImagesSystemComposer();

    // The three results are public for other composers to pick up;
    // UserImagesForCanvasSystemComposer, for one, asks for an updater of this type in its
    // constructor.
    std::shared_ptr<IUserImagesUpdater> userImagesUpdater;
    std::shared_ptr<IUserImageProviderRegistry> userImageProviderRegistry;
    std::shared_ptr<IUserImageFrameProviderRegistry> userImageFrameProviderRegistry;
};

// The component base of template-built entries that show pictures: they are handed the updater
// when they wake up.
class UserImagesUpdaterDependent : public ComponentLifecycle::ComponentLifecycleBroadcaster,
                                   public IUserImagesUpdaterDependent {
public:
    // Null until SetImagesUpdater has run, so code that may run before the lifecycle handler must
    // check it.
    std::shared_ptr<IUserImagesUpdater> ImagesUpdater() const override { return imagesUpdater_; }
    void SetImagesUpdater(std::shared_ptr<IUserImagesUpdater> updater) override {
        imagesUpdater_ = std::move(updater);
    }

private:
    std::shared_ptr<IUserImagesUpdater> imagesUpdater_;
};

class UserImageUpdaterLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<UserImagesUpdaterDependent> {
public:
    explicit UserImageUpdaterLifecycleHandler(std::shared_ptr<IUserImagesUpdater> updater)
        : ComponentLifecycleHandler(InitializationTiming::Creation), updater_(std::move(updater)) {}
    // Each component gets a share of the same updater; the component pointer is used only during
    // the call and not kept.
    void InitializeComponent(UserImagesUpdaterDependent* component) override {
        component->SetImagesUpdater(updater_);
    }

private:
    std::shared_ptr<IUserImagesUpdater> updater_;
};

// Makes widgets from the template "UserImage/UserImageWidget".
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual IUserImageWidget* CreateUserImageWidget() = 0;
    // The widget arrives through the result object, not through the returned routine; the object
    // is shared so that the caller and the routine can both keep it alive.
    virtual Fibers::Routine
    CreateUserImageWidgetAsync(std::shared_ptr<Fibers::EnumeratorResult<IUserImageWidget*>> result) = 0;
};

class UserImageAssetModel final : public IAssetModel {
public:
    static constexpr const char* WidgetTemplate = "UserImage/UserImageWidget";
    IUserImageWidget* CreateUserImageWidget() override;
    Fibers::Routine
    CreateUserImageWidgetAsync(std::shared_ptr<Fibers::EnumeratorResult<IUserImageWidget*>> result) override;
};

class UserImageWidgetInstantiator final : public IUserImageWidgetInstantiator {
public:
    explicit UserImageWidgetInstantiator(std::shared_ptr<IAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    IUserImageWidget* InstantiateUserImageWidget() override { return assetModel_->CreateUserImageWidget(); }

private:
    std::shared_ptr<IAssetModel> assetModel_;
};

class UserImagesForCanvasSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit UserImagesForCanvasSystemComposer(std::shared_ptr<IUserImagesUpdater> updater);

    std::shared_ptr<IUserImageWidgetInstantiator> userImageWidgetInstantiator;

private:
    // Held so that the handler, and with it its share of the updater, lives at least as long as
    // this composer.
    std::shared_ptr<UserImageUpdaterLifecycleHandler> lifecycleHandler_;
};

void RegisterUserImagesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::UserImages
