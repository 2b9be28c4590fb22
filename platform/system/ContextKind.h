#pragma once

#include <string_view>

namespace System {

// One kind of state a top-level folder keeps in the engine context (Context.h): the file that asks
// for it, the type's name there and what it holds. Each top-level folder lists its kinds in one
// header, `ContextKinds.h` in the lowest folder cmake/layers.txt ranks for it (`core/ContextKinds.h`,
// `platform/system/ContextKinds.h`), so that the context is no bag nobody can read: what a test's
// fresh context starts without is there. The layers tests refuse a kind its folder's header does
// not list, and a listed kind no file keeps.
struct ContextKind {
    enum class Kept {
        Context, // `System::Context::Get<T>` or `Find<T>`
        Run,     // `Engine::RunState::Get<T>`: the context's run state, which a Player's end clears
    };
    std::string_view file; // relative to the source root
    std::string_view type; // as the file names it in the call
    Kept kept = Kept::Context;
    std::string_view holds;
};

} // namespace System
