// The automation server: reads command lines from `in`, writes one reply line per input line to `out`
// and flushes after each, until end of input or `quit`. Lines are read with a bound: a line over 1 MiB is
// not kept whole (it is answered bad_json and skipped to its end), so no input can exhaust memory.
#pragma once

#include <istream>
#include <ostream>

#include "app/automation/automation_session.h"

namespace app {

// Returns the process exit code (0).
int RunAutomationServer(AutomationSession& session, std::istream& in, std::ostream& out);

}  // namespace app
