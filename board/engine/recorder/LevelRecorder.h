/*
 * Defines how play on a game board is recorded and how recorded actions are played back on a
 * board. A recorder gets a process for a board from a factory, and the process holds the recording
 * together with the action collection. Behind the collection stands the registry, which keeps the
 * logics with their types and offers one signal for the recorded steps. The composer wires these
 * together, and its registry is where logics are added. The end of a recording is announced by
 * signals, first from the process to the recorder and then from the recorder to listeners such as
 * the disk saver.
 */
#pragma once

#include "board/engine/recorder/LevelRecording.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace BoardEngine {

class IGameBoard;

// The visual board as the replay of a tap sees it; may be absent.
class IVisualsInputDataProvider {
public:
    virtual ~IVisualsInputDataProvider() = default;
    virtual bool CanAcceptInput() const = 0;
};

using RecordedAction = std::shared_ptr<LevelRecordingActionData>;

class ILevelRecordingActionLogic {
public:
    virtual ~ILevelRecordingActionLogic() = default;
    virtual std::type_index ActionType() const = 0;
    virtual Engine::Signal<RecordedAction>& StepRecorded() = 0;
    virtual void PlayAction(const RecordedAction& actionData, IGameBoard& board,
                            IVisualsInputDataProvider* visualsInputDataProvider) = 0;
    virtual void StartRecording(IGameBoard& gameBoard) = 0;
    // Must not fail when the board never started (nothing was attached).
    virtual void StopRecording() = 0;
};

// Lets a concrete logic work with its own record type T while callers hold only the untyped
// interface; a subclass implements the protected PlayAction and inherits the cast.
template <class T> class LevelRecordingActionLogic : public ILevelRecordingActionLogic {
public:
    // This is T itself, so a record of a class derived from T has another type index, even though
    // the cast in PlayAction would accept it.
    std::type_index ActionType() const override { return typeid(T); }
    void PlayAction(const RecordedAction& actionData, IGameBoard& board,
                    IVisualsInputDataProvider* provider) override {
        auto typed = std::dynamic_pointer_cast<T>(actionData);
        // The cast yields null for a null action as well as for one of another type, so both end
        // in this exception.
        if (!typed) throw System::InvalidCastException("Recorded action is not of the type this logic plays");
        PlayAction(*typed, board, provider);
    }

protected:
    virtual void PlayAction(const T& data, IGameBoard& board, IVisualsInputDataProvider* provider) = 0;
};

class ILevelRecordingActionRegistry {
public:
    virtual ~ILevelRecordingActionRegistry() = default;
    virtual void Register(std::shared_ptr<ILevelRecordingActionLogic> actionLogic) = 0;
};

class ILevelRecordingActionCollection {
public:
    virtual ~ILevelRecordingActionCollection() = default;
    virtual Engine::Signal<RecordedAction>& StepRecorded() = 0;
    virtual void PlayAction(const RecordedAction& actionData, IGameBoard& board,
                            IVisualsInputDataProvider* visualBoard) = 0;
    virtual void StartRecording(IGameBoard& gameBoard) = 0;
    virtual void StopRecording() = 0;
};

// One object serves both interfaces, so the code that adds logics and the code that runs them see
// the same list without depending on each other's methods.
class LevelRecordingActionRegistry final : public ILevelRecordingActionRegistry,
                                           public ILevelRecordingActionCollection {
public:
    void Register(std::shared_ptr<ILevelRecordingActionLogic> actionLogic) override;
    Engine::Signal<RecordedAction>& StepRecorded() override { return stepRecorded_; }
    void PlayAction(const RecordedAction& actionData, IGameBoard& board,
                    IVisualsInputDataProvider* visualBoard) override;
    void StartRecording(IGameBoard& gameBoard) override;
    void StopRecording() override;

private:
    // A type_index has no default constructor, so an entry has to be built with its type. Members
    // are destroyed in reverse order, so the subscription goes while the logic is still held.
    struct Registered {
        std::type_index type;
        std::shared_ptr<ILevelRecordingActionLogic> logic;
        Engine::Subscription subscription;
    };
    std::vector<Registered> logics_; // registration order
    Engine::Signal<RecordedAction> stepRecorded_;
};

class ILevelRecordingProcess {
public:
    virtual ~ILevelRecordingProcess() = default;
    virtual Engine::Signal<>& StoppedRecording() = 0;
    // Gives out the process's own recording, not a copy: changes made through the reference stay
    // in it, and the reference is good only as long as the process lives.
    virtual LevelRecording& Recording() = 0;
    virtual void AddCustomDataToRecording(const std::string& key,
                                          std::shared_ptr<LevelRecordingCustomData> data) = 0;
    virtual void StopRecording() = 0;
};

// Inherits enable_shared_from_this, which works only after a shared pointer owns the object. The
// constructor is too early for that, hence the separate Attach step after creation.
class LevelRecordingProcess final : public ILevelRecordingProcess,
                                    public std::enable_shared_from_this<LevelRecordingProcess> {
public:
    LevelRecordingProcess(std::shared_ptr<ILevelRecordingActionCollection> actionCollection,
                          IGameBoard& gameBoard, std::shared_ptr<LevelData> levelData, std::string levelName);
    // Subscribes to the board; called once the process is owned by a shared pointer.
    void Attach();

    Engine::Signal<>& StoppedRecording() override { return stoppedRecording_; }
    LevelRecording& Recording() override { return recording_; }
    void AddCustomDataToRecording(const std::string& key,
                                  std::shared_ptr<LevelRecordingCustomData> data) override;
    void StopRecording() override;

private:
    void OnBoardStart();

    std::shared_ptr<ILevelRecordingActionCollection> actionCollection_;
    // Not owned: the process does not keep the board alive, so this pointer is valid only as long
    // as the board itself.
    IGameBoard* board_;
    LevelRecording recording_;
    // Separate from stopped_, because a recording can be stopped before its board has started.
    bool started_ = false;
    bool stopped_ = false;
    Engine::Subscription onStart_;
    Engine::Subscription onDestroy_;
    Engine::Subscription stepRecorded_;
    Engine::Signal<> stoppedRecording_;
};

class ILevelRecordingProcessFactory {
public:
    virtual ~ILevelRecordingProcessFactory() = default;
    virtual std::shared_ptr<ILevelRecordingProcess>
    Create(IGameBoard& gameBoard, std::shared_ptr<LevelData> levelData, std::string levelName) = 0;
};

class LevelRecordingProcessFactory final : public ILevelRecordingProcessFactory {
public:
    explicit LevelRecordingProcessFactory(std::shared_ptr<ILevelRecordingActionCollection> actionCollection)
        : actionCollection_(std::move(actionCollection)) {}
    std::shared_ptr<ILevelRecordingProcess>
    Create(IGameBoard& gameBoard, std::shared_ptr<LevelData> levelData, std::string levelName) override;

private:
    std::shared_ptr<ILevelRecordingActionCollection> actionCollection_;
};

class ILevelRecorder {
public:
    virtual ~ILevelRecorder() = default;
    virtual void RecordGameBoard(IGameBoard& gameBoard, std::shared_ptr<LevelData> levelData,
                                 std::string levelName) = 0;
    virtual void StopRecording() = 0;
    virtual std::optional<std::string> GetCurrentRecording() = 0;
    virtual std::optional<std::string> GetLastRecording(bool forceStopRecording) = 0;
    virtual std::string GetCurrentLevel() = 0;
    // Listeners get a reference, not a copy. Copying the recording to keep it still shares the
    // level data, the actions and the custom records, since those are shared pointers.
    virtual Engine::Signal<const LevelRecording&>& StoppedRecording() = 0;
    virtual void AddCustomDataToRecording(const std::string& key,
                                          std::shared_ptr<LevelRecordingCustomData> data) = 0;
};

// Holds at most one process at a time, and process_ doubles as the recording flag: null means that
// nothing is being recorded.
class LevelRecorder final : public ILevelRecorder {
public:
    // Recordings are written with the given record types (none: the board's own).
    explicit LevelRecorder(std::shared_ptr<ILevelRecordingProcessFactory> processFactory,
                           std::shared_ptr<const LevelRecordingTypes> recordTypes = nullptr)
        : processFactory_(std::move(processFactory)), recordTypes_(std::move(recordTypes)) {}
    void RecordGameBoard(IGameBoard& gameBoard, std::shared_ptr<LevelData> levelData,
                         std::string levelName) override;
    void StopRecording() override;
    std::optional<std::string> GetCurrentRecording() override;
    std::optional<std::string> GetLastRecording(bool forceStopRecording) override;
    std::string GetCurrentLevel() override {
        return process_ ? process_->Recording().LevelName : std::string();
    }
    Engine::Signal<const LevelRecording&>& StoppedRecording() override { return stoppedRecording_; }
    void AddCustomDataToRecording(const std::string& key,
                                  std::shared_ptr<LevelRecordingCustomData> data) override;
    bool IsRecording() const { return process_ != nullptr; }

private:
    void OnProcessStopped();

    // The fallback is a static table and the other one is held by this recorder, so the reference
    // stays valid for the recorder's lifetime.
    const LevelRecordingTypes& RecordTypes() const {
        return recordTypes_ ? *recordTypes_ : LevelRecordingTypes::Default();
    }

    std::shared_ptr<ILevelRecordingProcessFactory> processFactory_;
    std::shared_ptr<const LevelRecordingTypes> recordTypes_;
    std::shared_ptr<ILevelRecordingProcess> process_;
    Engine::Subscription processStopped_;
    std::optional<std::string> LastRecording_;
    Engine::Signal<const LevelRecording&> stoppedRecording_;
};

class LevelRecorderSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit LevelRecorderSystemComposer(std::shared_ptr<const LevelRecordingTypes> recordTypes = nullptr) {
        // The same registry goes to both public members and to the process factory, so a logic
        // registered after construction still reaches the collection that the factory holds.
        auto registry = std::make_shared<LevelRecordingActionRegistry>();
        levelRecordingActionRegistry = registry;
        LevelRecordingActionCollection = registry;
        levelRecorder = std::make_shared<LevelRecorder>(
            std::make_shared<LevelRecordingProcessFactory>(registry), std::move(recordTypes));
    }
    std::shared_ptr<ILevelRecordingActionRegistry> levelRecordingActionRegistry;
    std::shared_ptr<ILevelRecordingActionCollection> LevelRecordingActionCollection;
    std::shared_ptr<ILevelRecorder> levelRecorder;
};

struct LevelRecorderPathUtility {
    // Two levels above the app's data folder, then "Recordings".
    static std::string SavePath();
};

// A developer tool: writes every closed recording to a file in the recordings folder.
class LevelRecorderDiskSaver {
public:
    // Writes to SavePath(), naming files by the local time.
    LevelRecorderDiskSaver(std::shared_ptr<ILevelRecorder> recorder, std::string bundleVersion);
    LevelRecorderDiskSaver(std::shared_ptr<ILevelRecorder> recorder, std::string bundleVersion,
                           std::string savePath, std::function<std::string()> localTimeText);
    // The file name part made from a level name: anything but letters, digits, space, '-', '_'
    // and '.' becomes '_', and no name can climb out of the folder.
    static std::string SafeFileNamePart(std::string_view text);

private:
    void OnStoppedRecording(const LevelRecording& recording);

    std::shared_ptr<ILevelRecorder> recorder_;
    std::string bundleVersion_;
    std::string savePath_;
    std::function<std::string()> localTimeText_;
    // Declared last and so destroyed first, before the members that the callback may use.
    Engine::Subscription stopped_;
};

struct LevelRecorderGameBoardUtility {
    template <class T> static T* GetSystemImplementing(const IGameBoard& gameBoard);
};

} // namespace BoardEngine

#include "board/engine/board/IGameBoard.h"
// Stands below the include because the body calls a member of IGameBoard, which needs the complete
// class at this point.
template <class T>
T* BoardEngine::LevelRecorderGameBoardUtility::GetSystemImplementing(const IGameBoard& gameBoard) {
    auto systems = gameBoard.FindSystemsImplementing<T>();
    // With several matches the first one in the returned list wins and the others are ignored;
    // with none the caller gets null and must check for it.
    return systems.empty() ? nullptr : systems.front();
}
