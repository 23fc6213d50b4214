#pragma once

#include <functional>
#include <memory>

namespace QCoro {
template <typename T>
class Task;
}

// One download of one kind of data at a time. A call while none runs starts a run and completes
// with it. Calls made while a run is going all wait for one more run, started when the current
// one ends (what they were asked for may have changed after the running download read it), and
// complete with that run: any number of triggers during a run give one further run, not many.
// A run's failure reaches only the calls that waited for that run. The call that started the
// first run carries the further runs too, so it completes after the last of them (with its own
// run's outcome).
class SingleFlight {
public:
    using Job = std::function<QCoro::Task<void>()>;

    SingleFlight();
    ~SingleFlight();
    SingleFlight(const SingleFlight&) = delete;
    SingleFlight& operator=(const SingleFlight&) = delete;

    QCoro::Task<void> run(Job job);
    bool isRunning() const;

private:
    struct State;
    // Shared with the running calls, so a run that outlives its owner still finds its state.
    std::shared_ptr<State> state_;
};
