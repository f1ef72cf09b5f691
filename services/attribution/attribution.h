// Public face of services/attribution: the attribution SDK as the game sees it, plus the two sinks the
// program uses: an in-memory recorder (automation's `events`) and a JSON-lines log (the window's
// <data root>/events.jsonl). The game hands an event over and forgets it; delivery is the sink's business.
//
// Sinks live for the whole process, outside the engine runtime, because a `restart` makes a fresh runtime
// while the event list must go on counting. Everything here runs on the game thread.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace services {

// One event as the SDK receives it: a name and a map of texts (the game always sends one entry, keyed by
// the event's own name).
struct AttributionEvent {
    std::string name;
    std::map<std::string, std::string> values;
    bool operator==(const AttributionEvent&) const = default;
};

// The SDK interface.
class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

// Keeps every event in order for the life of the process.
class EventRecorder : public AttributionSdk {
  public:
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    const std::vector<AttributionEvent>& events() const { return events_; }
    // Events from index `since` on (empty when `since` is past the end).
    std::vector<AttributionEvent> Since(size_t since) const;
    size_t size() const { return events_.size(); }

  private:
    std::vector<AttributionEvent> events_;
};

// Appends one JSON object per event to a file and flushes it, so a crash loses nothing already sent:
//   {"name":"Level Start","values":{"Level Start":"level : 1 Count:0"}}
// A file that cannot be opened or written gives one warning; events are then dropped from the log only.
class EventLog : public AttributionSdk {
  public:
    explicit EventLog(std::string path);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // The line written for an event (without the line end).
    static std::string Line(const std::string& name, const std::map<std::string, std::string>& values);

  private:
    void Fail(const std::string& what);
    std::string path_;
    std::FILE* file_ = nullptr;
    bool warned_ = false;
};

// Hands each event to every sink added, in order (the window records and logs).
class EventFanout : public AttributionSdk {
  public:
    void Add(AttributionSdk* sink) {
        if (sink) sinks_.push_back(sink);
    }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

  private:
    std::vector<AttributionSdk*> sinks_;
};

}  // namespace services
