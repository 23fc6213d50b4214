#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class ClockTimer;

// Repeats the action of a held key: once at once, then after a hold of `holdDelay` once every
// `period` until the key is released (stop) or an action changes nothing (returns false). One
// repeater serves one window: starting a new repeat ends the running one. Timers run on Clock.
class HeldKeyRepeater : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kHoldDelay{400};
    static constexpr std::chrono::milliseconds kPeriod{100};

    explicit HeldKeyRepeater(QObject* parent = nullptr);
    ~HeldKeyRepeater() override;

    // Ends any running repeat, runs `action` once and arms the repeat. The action answers whether
    // it changed anything.
    void start(std::function<bool()> action);
    // Ends the running repeat (the key was released, or another key went down).
    void stop();
    bool isRepeating() const;

private:
    std::unique_ptr<ClockTimer> hold_;
    std::unique_ptr<ClockTimer> repeat_;
    std::function<bool()> action_;
};
