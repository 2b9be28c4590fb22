#pragma once

#include "boot/profiling/BootProfilerSample.h"

#include <cstdint>
#include <string>

namespace KorvaneModules::BootProfiler {

class IBootMarker {
public:
    virtual ~IBootMarker() = default;
    virtual IBootMarker& Start() = 0;
    virtual void End() = 0;
    virtual std::int64_t DurationMs() const = 0;
};

// One measured step of the boot. States are recorded but not enforced: starting twice restarts the
// time, and ending twice records the sample twice.
class BootMarker : public IBootMarker {
public:
    enum class State : std::int32_t { Created = 0, Started = 1, Ended = 2 };

    BootMarker(std::string name, std::string category);
    BootMarker& Start() override;
    void End() override;
    std::int64_t DurationMs() const override { return sample_.DurationMs; }
    State GetState() const { return state_; }

private:
    BootProfilerSample sample_;
    std::string category_;
    State state_ = State::Created;
};

// A marker that never reaches the report.
class VerboseBootMarker : public IBootMarker {
public:
    static constexpr const char* Category = "verbose";

    explicit VerboseBootMarker(std::string name) : bootMarker_(std::move(name), Category) {}
    VerboseBootMarker& Start() override {
        bootMarker_.Start();
        return *this;
    }
    void End() override { bootMarker_.End(); }
    std::int64_t DurationMs() const override { return bootMarker_.DurationMs(); }

private:
    BootMarker bootMarker_;
};

} // namespace KorvaneModules::BootProfiler
