// The state file: what is saved reads back whole, and a file that does not read is moved aside
// with a logged error while the server starts empty.
#include "backend/storage/StateStore.h"

#include "backend/logging/BackendLog.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Backend::BackendState;
using Backend::StateStore;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

class StateStoreTest : public ::testing::Test {
protected:
    StateStoreTest() : logFile(std::tmpfile()), log(logFile, Backend::BackendLog::Level::Info) {}
    ~StateStoreTest() override { std::fclose(logFile); }

    std::string Logged() {
        std::fflush(logFile);
        std::rewind(logFile);
        std::string text;
        for (int c; (c = std::fgetc(logFile)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
    std::FILE* logFile;
    Backend::BackendLog log;
    StateStore store{folder.Path(), log};
};

TEST_F(StateStoreTest, WhatIsSavedReadsBackWhole) {
    BackendState state;
    state.counter = 41;
    state.devices["uid-1"] = {
        .id = "device-1", .installId = "install-2", .playerId = "player-3", .userId = "user-4"};
    state.users["user-4"] = {
        .id = "user-4", .externalId = "ext", .displayName = "Ann", .authSecret = "s3cret"};
    state.settings["user-4"] = Hashtable{{"version", Value(2)}, {"privateSettings", Value(Hashtable{})}};
    state.profiles["uid-1"] = Hashtable{{"userName", Value("Ann")}};
    state.inbox.push_back(Hashtable{{"_id", Value("item-1")}});
    state.usedItems.insert("item-1");
    ASSERT_TRUE(store.Save(state));
    EXPECT_THAT(Files(), ::testing::ElementsAre("state.json")) << "no temporary file is left behind";
    EXPECT_EQ(store.Load().ToJson(), state.ToJson());
    EXPECT_EQ(Logged(), "");
}

TEST_F(StateStoreTest, AStateFileThatDoesNotReadIsMovedAsideAndTheServerStartsEmpty) {
    BackendState good;
    good.devices["uid-1"].id = "device-1";
    const std::string whole = good.ToJson();
    const std::vector<std::pair<const char*, std::string>> cases{
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"another format", R"({"format":99})"},
        {"a device of the wrong shape", R"({"format":1,"counter":1,"devices":{"u":{"id":3}},"users":{},)"
                                        R"("userSettings":{},"profiles":{},"inbox":[],"usedInboxItems":[]})"},
        {"a negative counter", R"({"format":1,"counter":-1,"devices":{},"users":{},"userSettings":{},)"
                               R"("profiles":{},"inbox":[],"usedInboxItems":[]})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            fs::remove_all(entry.path());
        folder.Write(StateStore::FileName, text);
        EXPECT_TRUE(store.Load().devices.empty());
        const std::vector<std::string> files = Files();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_THAT(files[0], ::testing::StartsWith("state.json.corrupt-"));
        EXPECT_EQ(folder.Read(files[0]), text) << "kept as it was, for a person to look at";
        // The next save starts the file anew beside it.
        EXPECT_TRUE(store.Save(good));
        EXPECT_EQ(store.Load().devices.size(), 1u);
    }
    EXPECT_THAT(Logged(), ::testing::HasSubstr("Error The state file "));
    EXPECT_THAT(Logged(), ::testing::HasSubstr("the server starts with an empty state"));
}

TEST_F(StateStoreTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
    fs::create_directory(folder / StateStore::FileName);
    EXPECT_TRUE(store.Load().devices.empty());
    EXPECT_TRUE(store.Save(BackendState{}));
    EXPECT_TRUE(fs::is_regular_file(folder / StateStore::FileName));
}

} // namespace
