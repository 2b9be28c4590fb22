#pragma once

namespace TestSupport {

// Restarts the engine within a test, as the next start of the game on the same device: the test's
// engine context ends and a fresh one takes its place, so the templates, fibers, stand-ins and run
// state it made are gone, while what is on disk (the prefs' files, saved folders) stays. What the
// test's suite set up stays too, as for any test. Drop everything that holds on to the old run (a
// composed game, its fibers, the systems it made) before calling this; nothing of the old context
// may be used after it. Only the test's own context restarts: a context the test made inside it
// must have ended first.
void RestartEngine();

// The listener's side: each test runs between these two.
void BeginTestContext();
void EndTestContext();

} // namespace TestSupport
