#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// One event of a running ping: a reply, a lost probe, or the run's summary (any may be set).
struct PingEvent {
    struct Reply {
        std::optional<int> sequence;           // from 0
        std::optional<std::int64_t> timeMicros;  // round trip
    };
    struct Summary {
        std::optional<int> transmitted;
        std::optional<int> received;
    };
    std::optional<Reply> reply;
    bool lost = false;
    std::optional<Summary> summary;
};

// Pings one IPv4 address a number of times and reports each probe. Tests replace it.
class PingFacility {
public:
    using OnEvent = std::function<void(const PingEvent&)>;
    virtual ~PingFacility() = default;
    // Starts a run; events arrive on the UI thread until stop() or the summary.
    virtual void start(const QString& address, OnEvent onEvent) = 0;
    virtual void stop() = 0;
};

// The system's ping program (numeric output, 60 probes half a second apart, one second to
// answer each), run without a shell; the address has been checked before it gets here.
class SystemPingFacility : public PingFacility {
public:
    SystemPingFacility();
    ~SystemPingFacility() override;
    void start(const QString& address, OnEvent onEvent) override;
    void stop() override;

    // One line of the program's output as an event; none for lines that carry nothing.
    static std::optional<PingEvent> parseLine(const QString& line);

private:
    struct Run;
    std::shared_ptr<Run> run_;
};
