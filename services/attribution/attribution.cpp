// Event sinks of the attribution service. The log writes with nlohmann-json (texts replaced where they are
// not valid UTF-8, so a bad name can never make the writer throw) and flushes after every line.
#include "services/attribution/attribution.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace services {

void EventRecorder::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    events_.push_back({name, values});
}

std::vector<AttributionEvent> EventRecorder::Since(size_t since) const {
    // Without this check the iterator below could pass the end. With 5 events, Since(3) gives the
    // last two and Since(5) gives none.
    if (since >= events_.size()) return {};
    return {events_.begin() + static_cast<long>(since), events_.end()};
}

EventLog::EventLog(std::string path) : path_(std::move(path)) {
    // Append mode keeps the lines of earlier runs. When opening fails, file_ stays null and
    // SendEvent returns at once.
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) Fail(std::strerror(errno));
}

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

std::string EventLog::Line(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json j;
    j["name"] = name;
    // Made an object up front, so an event with no values is written with {} and not null. The
    // ordered type keeps name ahead of values.
    j["values"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) j["values"][k] = v;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void EventLog::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    if (!file_) return;
    std::string line = Line(name, values);
    line += '\n';
    // The flush is tried only after a complete write. On failure errno is read before fclose can
    // change it, and the null file_ stops later writes and a second close in the destructor.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        Fail(std::strerror(errno));
        std::fclose(file_);
        file_ = nullptr;
    }
}

void EventLog::Fail(const std::string& what) {
    if (warned_) return;
    warned_ = true;
    engine::Log::Warning("attribution", "cannot write the event log " + path_ + " (" + what +
                                            "); events are no longer logged to the file");
}

void EventFanout::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    // Sinks are called in the order added; the pointers are not owned here.
    for (AttributionSdk* s : sinks_) s->SendEvent(name, values);
}

}  // namespace services
