/*
 * Finds, runs and completes typed commands over a list collected on demand. Submit splits a line,
 * looks the command up and hands it to Run, which converts the arguments, invokes the method and
 * records what it logs; Submit turns exceptions into output lines, while ExecuteCommand lets them
 * through. Opening the console drops the cached list, so pointers from Find must not be kept
 * across a command. The output has its own mutex, because ConsoleLogTransport feeds log lines into
 * it from whichever thread logs.
 */
#include "devtools/console/DevelopmentConsole.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeInfo.h"
#include "base/reflection/TypeRegistry.h"
#include "devtools/console/ConsoleValues.h"
#include "devtools/console/TouchConsoleProSystemBuilder.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace KorvaneModules::TouchConsolePro {

using KorvaneLogging::Level;
using ReflectionUtilities::ObjectRef;
using RuntimeConsole::ConsoleCommand;

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The size check comes first because std::equal would otherwise read past the end of a shorter
    // b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool StartsWithIgnoreCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Quotes a word with a blank in it so that SplitLine reads it back as one word.
std::string Quoted(const std::string& word) {
    return word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
}

// Needs at least one word. Case is ignored in comparing, and the result keeps the first word's
// spelling: "AddCoins" and "addGems" give "Add".
std::string CommonPrefix(const std::vector<std::string>& words) {
    std::string prefix = words.front();
    for (const std::string& word : words) {
        std::size_t n = 0;
        while (n < prefix.size() && n < word.size() &&
               std::tolower(static_cast<unsigned char>(prefix[n])) ==
                   std::tolower(static_cast<unsigned char>(word[n])))
            ++n;
        prefix.resize(n);
    }
    return prefix;
}

// "Context Name" or "Context.Name" as two words.
std::pair<std::string, std::string> SplitCommand(const std::string& command) {
    // "Board.Win" is cut at its first dot into Board and Win. Anything that fits neither form
    // comes back whole with an empty name, which Submit takes as not found.
    const auto words = DevelopmentConsole::SplitLine(command);
    if (words.size() == 2) return {words[0], words[1]};
    if (words.size() == 1) {
        const std::size_t dot = words[0].find('.');
        if (dot != std::string::npos) return {words[0].substr(0, dot), words[0].substr(dot + 1)};
    }
    return {command, ""};
}

} // namespace

DevelopmentConsole::DevelopmentConsole(std::shared_ptr<ICameraFade> cameraFade, std::shared_ptr<IInput> input)
    : cameraFade_(std::move(cameraFade)), input_(std::move(input)) {}

void DevelopmentConsole::RegisterCommands(ReflectionUtilities::Enumerable<ConsoleCommand> commands) {
    // Only the source is stored; the commands are collected at the next call of Commands.
    source_ = std::move(commands);
    commands_.reset();
}

const std::vector<ConsoleCommand>& DevelopmentConsole::Commands() {
    if (!commands_) {
        try {
            commands_ = source_.ToVector();
        } catch (const std::exception& error) {
            // An empty list is cached after a failure, so the error is reported once rather than
            // on each lookup. The next opening or registration tries again.
            commands_.emplace();
            Report(Level::Error, std::string("The commands could not be collected: ") + error.what());
        }
    }
    return *commands_;
}

std::vector<std::string> DevelopmentConsole::GetCommandNames() {
    std::vector<std::string> names;
    for (const ConsoleCommand& command : Commands())
        names.push_back(command.commandContext + " " + command.commandName);
    return names;
}

std::vector<DevelopmentConsole::Group> DevelopmentConsole::CommandsByContext() {
    std::vector<Group> groups;
    for (const ConsoleCommand& command : Commands()) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& g) { return g.context == command.commandContext; });
        // Groups stand in the order their contexts first appear. The iterator is taken anew from
        // insert, which may move the vector's elements.
        if (group == groups.end()) group = groups.insert(groups.end(), Group{command.commandContext, {}});
        group->commands.push_back(command);
    }
    return groups;
}

std::string DevelopmentConsole::Signature(const ConsoleCommand& command) {
    std::string signature = command.commandName;
    if (command.methodInfo == nullptr || command.methodInfo->Parameters().empty()) return signature;
    signature += "(";
    const auto& parameters = command.methodInfo->Parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        signature += (i > 0 ? ", " : "") + parameters[i].Name;
    return signature + ")";
}

// An exact match wins wherever it stands; otherwise the first match that ignores case is used. The
// pointer leads into the cached list and dies when that list is reset.
const ConsoleCommand* DevelopmentConsole::Find(const std::string& context, const std::string& name) {
    const ConsoleCommand* loose = nullptr;
    for (const ConsoleCommand& command : Commands()) {
        if (command.commandContext == context && command.commandName == name) return &command;
        if (loose == nullptr && EqualsIgnoreCase(command.commandContext, context) &&
            EqualsIgnoreCase(command.commandName, name))
            loose = &command;
    }
    return loose;
}

// For calls from code: nothing is echoed or added to the history, and errors reach the caller as
// exceptions.
void DevelopmentConsole::ExecuteCommand(std::string command, std::vector<std::string> args) {
    const auto [context, name] = SplitCommand(command);
    const ConsoleCommand* found = Find(context, name);
    if (found == nullptr || found->methodInfo == nullptr)
        throw System::ArgumentException("Unknown command \"" + command + "\"");
    // Copied because the command itself may cause the list to be collected again, which would
    // leave found dangling while Run still uses it.
    const ConsoleCommand copy = *found;
    Run(copy, std::move(args));
}

void DevelopmentConsole::Run(const ConsoleCommand& command, std::vector<std::string> args) {
    const auto& parameters = command.methodInfo->Parameters();
    const std::string label = command.commandContext + " " + Signature(command);
    // A text typed without quotes may run on: the last text parameter takes the rest of the line.
    if (!parameters.empty() && args.size() > parameters.size() &&
        parameters.back().ParameterType ==
            parameters.back().ParameterType->Registry().TypeOf<std::string>()) {
        // For a number and a text parameter, the arguments 3, hello, big, world become 3 and
        // "hello big world". The words are joined by single blanks, so wider gaps are kept only
        // inside quotes.
        std::string rest;
        for (std::size_t i = parameters.size() - 1; i < args.size(); ++i)
            rest += (rest.empty() ? "" : " ") + args[i];
        args.resize(parameters.size() - 1);
        args.push_back(rest);
    }
    if (args.size() != parameters.size())
        throw System::ArgumentException(label + " takes " + std::to_string(parameters.size()) + " argument" +
                                        (parameters.size() == 1 ? "" : "s") + ", " +
                                        std::to_string(args.size()) + " given");
    // Every argument is converted before the method is invoked, so a bad one stops the command
    // before it has done anything.
    std::vector<ObjectRef> values;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const auto* type = parameters[i].ParameterType;
        const std::string typeName = type != nullptr ? type->Name() : std::string("?");
        if (!RuntimeConsole::ConsoleValues::CanParse(type))
            throw System::ArgumentException(label + ": a " + typeName + " (" + parameters[i].Name +
                                            ") cannot be typed in the console");
        auto value = RuntimeConsole::ConsoleValues::Parse(type, args[i]);
        if (!value)
            throw System::ArgumentException(label + ": \"" + args[i] + "\" is not a " + typeName + " (" +
                                            parameters[i].Name + ")");
        values.push_back(std::move(*value));
    }
    // Counts lines ever printed, not lines held: once the output is full, its size no longer grows
    // and couldn't show that the command printed something.
    const std::size_t printedBefore = printed_;
    ObjectRef result;
    {
        // While it runs, every line the command logs is its answer: the engine's log and the game's
        // at every level, which the log's own outputs still filter as they always do.
        runningCommand_ = true;
        auto& logger = KorvaneLogging::Log::GetLogger();
        const Level loggerLevel = logger.LogLevel();
        logger.SetLogLevel(Level::Trace);
        // Declared before the sink that refers to it: SetSink returns the old sink, and the new
        // one passes each message on to it, so the usual engine log still receives them.
        Engine::Debug::Sink previous;
        previous =
            Engine::Debug::SetSink([this, &previous](Engine::LogType type, const std::string& message) {
                Print(type == Engine::LogType::Error     ? Level::Error
                      : type == Engine::LogType::Warning ? Level::Warning
                                                         : Level::Info,
                      message);
                if (previous) previous(type, message);
            });
        // Restoring in a destructor covers a command that throws as well; without it the sink
        // would keep a reference to a dead local and the logger would stay at Trace. Being
        // declared after previous, it is destroyed before it.
        struct Restore {
            DevelopmentConsole& console;
            KorvaneLogging::Logger& logger;
            Level level;
            Engine::Debug::Sink& sink;
            ~Restore() {
                Engine::Debug::SetSink(std::move(sink));
                logger.SetLogLevel(level);
                console.runningCommand_ = false;
            }
        } restore{*this, logger, loggerLevel, previous};
        result = command.methodInfo->Invoke({}, values);
    }
    // A result is always printed. Without one, "done" appears only if the command printed nothing
    // itself, so each successful run leaves a trace.
    if (result)
        Print(Level::Info, "= " + RuntimeConsole::ConsoleValues::ToText(result));
    else if (printed_ == printedBefore)
        Print(Level::Info, label + ": done");
}

bool DevelopmentConsole::Submit(const std::string& line) {
    std::vector<std::string> words = SplitLine(line);
    if (words.empty()) return false;
    // Stored before the command runs, so a line that fails can be recalled and corrected.
    history_.push_back(line);
    Print(Level::Info, "> " + line);
    try {
        // Two separate words are tried first, then the first word alone as "Context.Name". "Board
        // Win 3" passes its arguments from word 2 on; for "Board.Win 3" the first lookup fails and
        // they start at word 1, so both pass just 3.
        const ConsoleCommand* found = words.size() >= 2 ? Find(words[0], words[1]) : nullptr;
        std::size_t argumentsFrom = 2;
        if (found == nullptr) {
            const auto [context, name] = SplitCommand(words[0]);
            found = name.empty() ? nullptr : Find(context, name);
            argumentsFrom = 1;
        }
        if (found == nullptr || found->methodInfo == nullptr)
            throw System::ArgumentException("Unknown command \"" + words[0] +
                                            (words.size() > 1 ? " " + words[1] : "") + "\"");
        // A copy: a command may open the console again, which collects the commands anew.
        const ConsoleCommand command = *found;
        Run(command, std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(argumentsFrom),
                                              words.end()));
        // Reached only when Run didn't throw, so after a failure the console stays open with the
        // error in view.
        if (RuntimeConsole::HasFlag(command.options,
                                    RuntimeConsole::ConsoleCommandOptions::CloseConsoleOnExecute))
            Close();
        return true;
    } catch (const std::exception& error) {
        Report(Level::Error, line + " failed: " + error.what());
    } catch (...) {
        Report(Level::Error, line + " failed");
    }
    return false;
}

DevelopmentConsole::Completion DevelopmentConsole::Complete(const std::string& line, bool reportErrors) {
    std::vector<std::string> words = SplitLine(line);
    // A trailing blank means the next word is being started, so an empty word is added for it:
    // "Board W" completes word 1 from "W", while "Board Win " completes word 2, the first
    // parameter, from nothing.
    const bool startsNewWord = line.empty() || line.back() == ' ';
    if (startsNewWord) words.emplace_back();
    const std::size_t index = words.size() - 1;
    const std::string prefix = words.back();

    Completion completion;
    completion.line = line;
    std::vector<std::string> options;
    if (index == 0) {
        for (const Group& group : CommandsByContext())
            options.push_back(group.context);
    } else if (index == 1) {
        for (const ConsoleCommand& command : Commands())
            if (EqualsIgnoreCase(command.commandContext, words[0])) options.push_back(command.commandName);
    } else if (const ConsoleCommand* command = Find(words[0], words[1]);
               command != nullptr && command->methodInfo != nullptr) {
        const auto& parameters = command->methodInfo->Parameters();
        const std::size_t parameter = index - 2;
        if (parameter < parameters.size()) {
            bool declared = false;
            try {
                for (const auto& attribute : command->methodInfo->Attributes()) {
                    const auto* autoComplete = attribute.As<RuntimeConsole::AutoCompleteAttribute>();
                    if (autoComplete == nullptr || autoComplete->parameterName != parameters[parameter].Name)
                        continue;
                    // An attribute that names the parameter replaces the default options even if
                    // its list is empty. GetOptions runs the command's own code, so its exceptions
                    // are caught here and end up in the completion.
                    options = autoComplete->GetOptions();
                    declared = true;
                }
            } catch (const std::exception& error) {
                completion.error = error.what();
                if (reportErrors)
                    Report(Level::Error,
                           "Completing " + parameters[parameter].Name + " failed: " + error.what());
                return completion;
            }
            if (!declared)
                options = RuntimeConsole::ConsoleValues::DefaultOptions(parameters[parameter].ParameterType);
        }
    }
    // Keeps the options that begin with the typed part, in any case, each spelling once. With none
    // left, the line is returned as it was typed.
    for (const std::string& option : options)
        if (StartsWithIgnoreCase(option, prefix) &&
            std::find(completion.candidates.begin(), completion.candidates.end(), option) ==
                completion.candidates.end())
            completion.candidates.push_back(option);
    if (completion.candidates.empty()) return completion;

    // Rebuild the line from its words, the last one completed.
    std::string rebuilt;
    for (std::size_t i = 0; i < index; ++i)
        rebuilt += Quoted(words[i]) + " ";
    // A single candidate is finished with a blank, so the next completion moves on to the next
    // word; several extend the word only as far as they agree. For "Board W", Win alone gives
    // "Board Win ", while Win and Wipe give "Board Wi".
    if (completion.candidates.size() == 1) {
        rebuilt += Quoted(completion.candidates.front()) + " ";
    } else {
        const std::string common = CommonPrefix(completion.candidates);
        rebuilt += common.size() >= prefix.size() ? common : prefix;
    }
    completion.line = rebuilt;
    return completion;
}

void DevelopmentConsole::Toggle() {
    if (isOpen_) {
        Close();
        return;
    }
    isOpen_ = true;
    // Dropping the list makes each opening collect the commands anew at the first lookup.
    commands_.reset();
    if (cameraFade_) cameraFade_->FadeOut();
    if (input_) input_->DisableInput();
}

void DevelopmentConsole::Close() {
    // A second Close does nothing, so input and fade are restored once per opening, even if a
    // command that closes the console also carries the close flag.
    if (!isOpen_) return;
    isOpen_ = false;
    if (input_) input_->EnableInput();
    if (cameraFade_) cameraFade_->FadeIn();
}

void DevelopmentConsole::Print(Level level, std::string text) {
    const std::lock_guard lock(outputMutex_);
    output_.push_back({level, std::move(text)});
    // Goes up under the same lock as the append and, unlike the size, isn't reduced when old lines
    // are dropped.
    ++printed_;
    while (output_.size() > MaxOutputLines)
        output_.pop_front();
}

std::vector<DevelopmentConsole::OutputLine> DevelopmentConsole::Output() const {
    // Returns a copy made under the lock, so the caller can walk the lines while others are being
    // printed.
    const std::lock_guard lock(outputMutex_);
    return {output_.begin(), output_.end()};
}

void DevelopmentConsole::Report(Level level, std::string text) {
    Print(level, text);
    // The line is already in the output, so while this flag is set the console's own transport
    // skips what it is sent; otherwise the line would appear twice.
    reporting_ = true;
    const auto& category = LogCategory::Instance();
    auto message = [&text] { return text; };
    if (level >= Level::Error)
        KorvaneLogging::Log::Error(category, message);
    else if (level == Level::Warning)
        KorvaneLogging::Log::Warning(category, message);
    else
        KorvaneLogging::Log::Info(category, message);
    reporting_ = false;
}

std::vector<std::string> DevelopmentConsole::SplitLine(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        // A quote switches blank splitting off or on and isn't kept. It also starts a word, so ""
        // gives an empty argument; an unclosed quote runs to the end of the line. The input Say
        // "big red" x gives Say, big red and x.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

namespace {

std::mutex& TargetMutex() {
    static std::mutex mutex;
    return mutex;
}
std::weak_ptr<DevelopmentConsole>& Target() {
    // A weak pointer, so the transport doesn't keep a console alive after its owners let it go.
    static std::weak_ptr<DevelopmentConsole> target;
    return target;
}

} // namespace

void ConsoleLogTransport::Attach(const std::shared_ptr<DevelopmentConsole>& console) {
    {
        // The target is set before the transport is added, so the first line logged through it
        // finds the console. Attaching another console later redirects the existing transport
        // instead of adding a second one.
        const std::lock_guard lock(TargetMutex());
        Target() = console;
    }
    if (!KorvaneLogging::Log::TransportOfTypeExists<ConsoleLogTransport>())
        KorvaneLogging::Log::AddTransport(std::make_shared<ConsoleLogTransport>());
}

void ConsoleLogTransport::Log(Level level, std::string_view category, const std::string& message,
                              KorvaneLogging::LogContext) {
    // The mutex is held only while the pointer is taken; the shared pointer then keeps the console
    // alive until Print returns.
    std::shared_ptr<DevelopmentConsole> console;
    {
        const std::lock_guard lock(TargetMutex());
        console = Target().lock();
    }
    if (!console || console->IsReporting()) return;
    // Run lowers the logger to Trace for its command, and those detailed lines belong to its
    // answer; at other times lines below Info are left out.
    if (level < Level::Info && !console->IsRunningCommand()) return;
    console->Print(level, "[" + std::string(category) + "] " + message);
}

} // namespace KorvaneModules::TouchConsolePro
