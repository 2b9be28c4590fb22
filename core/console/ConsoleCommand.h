#pragma once

#include "base/reflection/TypeRegistry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::RuntimeConsole {

enum class ConsoleCommandOptions : std::int32_t {
    None = 0,
    // The console closes after the command has run.
    CloseConsoleOnExecute = 1,
};

constexpr ConsoleCommandOptions operator|(ConsoleCommandOptions a, ConsoleCommandOptions b) {
    return static_cast<ConsoleCommandOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(ConsoleCommandOptions options, ConsoleCommandOptions flag) {
    return (static_cast<std::int32_t>(options) & static_cast<std::int32_t>(flag)) != 0;
}

// The marker of a developer-console command, attached to a static method when its package
// registers it:
//   .StaticMethod("Reset", &TimeScaleCommands::Reset,
//                 {.Attributes = {Attr(ConsoleCommand("TimeScale", "Reset", "",
//                 ConsoleCommandOptions::None))}})
// A command is named by (context, name).
class ConsoleCommand {
public:
    ConsoleCommand(std::string commandContext, std::string commandName, std::string commandDescription,
                   ConsoleCommandOptions options)
        : commandContext(std::move(commandContext)), commandName(std::move(commandName)),
          commandDescription(std::move(commandDescription)), options(options) {}

    std::string commandContext;
    std::string commandName;
    std::string commandDescription;
    ConsoleCommandOptions options;
    // Empty in a declaration; the collector sets the method that carries the marker.
    const ReflectionUtilities::MethodInfo* methodInfo = nullptr;
};

// The names a developer types for the values of an enum that a command takes, attached to the
// enum's registration:
//   assembly.Enum<LanguageCode>("Ns.LanguageCode").Attribute(ConsoleEnumNames::Of<LanguageCode>(
//       {{"EN", LanguageCode::EN}, ...}));
// The console reads a name in any case, or the value's number.
class ConsoleEnumNames {
public:
    template <class E> static ConsoleEnumNames Of(std::vector<std::pair<std::string, E>> values) {
        ConsoleEnumNames names;
        for (auto& [name, value] : values)
            names.values.emplace_back(std::move(name), static_cast<std::int64_t>(value));
        names.box = [](ReflectionUtilities::TypeRegistry& registry, std::int64_t value) {
            return registry.Box(static_cast<E>(value));
        };
        return names;
    }

    std::vector<std::pair<std::string, std::int64_t>> values;
    // The enum's value of that number, boxed as the enum.
    std::function<ReflectionUtilities::ObjectRef(ReflectionUtilities::TypeRegistry&, std::int64_t)> box;
};

// What the console offers when one parameter of a command is completed.
class IOptionsProvider {
public:
    virtual ~IOptionsProvider() = default;
    virtual std::vector<std::string> GetOptions() const = 0;
};

// A fixed list, offered as it stands.
class DirectOptionsProvider final : public IOptionsProvider {
public:
    explicit DirectOptionsProvider(std::vector<std::string> options) : options_(std::move(options)) {}
    std::vector<std::string> GetOptions() const override { return options_; }

private:
    std::vector<std::string> options_;
};

// A static, parameterless method of a registered type that returns the list of strings. The
// method is looked up only when the options are asked for, so a wrong name or signature is an
// error raised then, never while the commands are declared.
class ReflectionOptionsProvider final : public IOptionsProvider {
public:
    ReflectionOptionsProvider(const ReflectionUtilities::TypeInfo* type, std::string method)
        : type_(type), method_(std::move(method)) {}
    std::vector<std::string> GetOptions() const override;

private:
    const ReflectionUtilities::TypeInfo* type_;
    std::string method_;
};

// The completions of one parameter of a command, beside the command's marker. The registry keeps
// no attributes on parameters, so the marker names the parameter it is for:
//   Attr(AutoCompleteAttribute("pieceId", registry.TypeOf<Commands>(), "GetPieceIds"))
//   Attr(AutoCompleteAttribute("mode", {"fast", "slow"}))
class AutoCompleteAttribute {
public:
    AutoCompleteAttribute(std::string parameterName, const ReflectionUtilities::TypeInfo* type,
                          std::string method)
        : parameterName(std::move(parameterName)),
          optionsProvider_(std::make_shared<ReflectionOptionsProvider>(type, std::move(method))) {}
    AutoCompleteAttribute(std::string parameterName, std::vector<std::string> options)
        : parameterName(std::move(parameterName)),
          optionsProvider_(std::make_shared<DirectOptionsProvider>(std::move(options))) {}

    std::vector<std::string> GetOptions() const { return optionsProvider_->GetOptions(); }

    std::string parameterName;

private:
    std::shared_ptr<const IOptionsProvider> optionsProvider_;
};

} // namespace KorvaneModules::RuntimeConsole
