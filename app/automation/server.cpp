#include "app/automation/server.h"

#include <string>

namespace app {
namespace {

// Reads one line into `line` (without "\n" or a trailing "\r"), keeping at most kMaxLineBytes + 1 bytes
// of it: enough for the session to see that it is too long. False at end of input with nothing read.
bool ReadBoundedLine(std::streambuf& in, std::string& line) {
    line.clear();
    bool any = false;
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
        any = true;
        if (c == '\n') break;
        if (line.size() <= kMaxLineBytes) line.push_back(char(c));
    }
    if (!line.empty() && line.back() == '\r' && line.size() <= kMaxLineBytes) line.pop_back();
    return any;
}

}  // namespace

int RunAutomationServer(AutomationSession& session, std::istream& in, std::ostream& out) {
    std::string line;
    std::streambuf& buf = *in.rdbuf();
    while (!session.quitRequested() && ReadBoundedLine(buf, line)) {
        out << session.Handle(line) << '\n';
        out.flush();
    }
    return 0;
}

}  // namespace app
