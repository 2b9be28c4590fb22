#pragma once

#include "base/logging/ILogCategory.h"
#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "devtools/console/IRuntimeConsole.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::TouchConsolePro {

class LogCategory : public KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("TouchConsolePro") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

// For a console front end to dim the game while it is open.
class ICameraFade {
public:
    virtual ~ICameraFade() = default;
    virtual void FadeOut() = 0;
    virtual void FadeIn() = 0;
};

// For a console front end to block the game's input while it is open.
class IInput {
public:
    virtual ~IInput() = default;
    virtual void EnableInput() = 0;
    virtual void DisableInput() = 0;
};

// Offers the process's one IRuntimeConsole.
class TouchConsoleProSystem : public Foundation::ISystem {
public:
    explicit TouchConsoleProSystem(std::shared_ptr<RuntimeConsole::IRuntimeConsole> runtimeConsole)
        : runtimeConsole(std::move(runtimeConsole)) {}
    std::shared_ptr<RuntimeConsole::IRuntimeConsole> runtimeConsole;
};

class TouchConsoleProSystemBuilder : public Foundation::ISystemBuilder {
public:
    // `development`: whether the console is the development build's (see Build).
    TouchConsoleProSystemBuilder(std::shared_ptr<ICameraFade> cameraFade, std::shared_ptr<IInput> input,
                                 bool development = DevelopmentBuild())
        : cameraFade_(std::move(cameraFade)), input_(std::move(input)), development_(development) {}
    // The null console; in a development build the DevelopmentConsole over the fade and the input
    // blocker, with its overlay in the game window and a copy of the log lines.
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(TouchConsoleProSystem); }

private:
    std::shared_ptr<ICameraFade> cameraFade_;
    std::shared_ptr<IInput> input_;
    bool development_;

    static bool DevelopmentBuild();
};

void RegisterTouchConsoleProTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::TouchConsolePro
