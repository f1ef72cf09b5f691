// How many threads the process may usefully run: the CPUs it is allowed on (its affinity mask, which a
// container or `taskset` narrows), not the machine's count. Worker pools size themselves from this and
// leave one CPU to the main thread, so background work never fights the frame loop for the last core.
#pragma once

namespace engine {

// CPUs in the process's affinity mask (at least 1).
int UsableCpuCount();

// Threads for a background pool: the usable CPUs minus one for the main thread, at least 1, at most cap.
int WorkerThreadCount(int cap);

}  // namespace engine
