// Whether this build may start worker threads. The browser build runs without them (no shared memory
// between workers, so any static web host serves it): there the work that the desktop hands to worker
// threads (art rasterization, PNG encoding, sound synthesis, background scene preparation, WAL folds)
// runs on the main thread, in the call that asked for it or in slices between frames, behind the same
// interfaces.
#pragma once

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace engine
