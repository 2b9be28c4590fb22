/*
 * Helpers for storage tests: a scratch folder, binary file access and a recorder for the engine
 * console. The folder and the recorder undo in their destructors what their constructors set up,
 * so a test holds them as locals and needs no cleanup of its own.
 */
#pragma once

#include "platform/engine/core/Debug.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace StorageTest {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp fills in the six trailing X characters in place, so the pattern must be a
        // writable string; afterwards it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "brisevale-storage-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& data) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << data;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Captures the engine console while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this, so a copy would not receive the messages. Nested captures must end
        // in reverse order, each putting back the sink it replaced.
        previous_ = Engine::Debug::SetSink(
            [this](Engine::LogType type, const std::string& message) { lines_.emplace_back(type, message); });
    }
    ~LogCapture() { Engine::Debug::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(Engine::LogType type) const {
        int n = 0;
        for (const auto& line : lines_)
            n += line.first == type ? 1 : 0;
        return n;
    }
    bool Empty() const { return lines_.empty(); }
    std::string Text() const {
        std::string all;
        for (const auto& line : lines_)
            all += line.second + "\n";
        return all;
    }
    void Clear() { lines_.clear(); }

private:
    Engine::Debug::Sink previous_;
    std::vector<std::pair<Engine::LogType, std::string>> lines_;
};

} // namespace StorageTest
