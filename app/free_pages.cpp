#include "app/free_pages.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/threads.h"

namespace app {

FreePagesAfterSceneChange::~FreePagesAfterSceneChange() {
    if (trim_.joinable()) trim_.join();
}

void FreePagesAfterSceneChange::OnSceneActivated(engine::Scene&) {
#if defined(__GLIBC__)
    if (trim_.joinable()) trim_.join();  // long done: a scene lasts far longer than a trim
    if constexpr (engine::kWorkerThreads) trim_ = std::thread([] { malloc_trim(0); });
    else malloc_trim(0);
#endif
}

}  // namespace app
