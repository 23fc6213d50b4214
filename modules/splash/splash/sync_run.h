#pragma once

#include <QObject>

#include <functional>
#include <vector>

#include "initializer/app_state.h"

// One sync dialog's work: starts every operation, the one at position i after i × 100 ms, so
// they run at once but start staggered; counts finished ones; collects failures (each logged,
// reported to telemetry and toasted); when all are done calls `onSuccess` if none failed, else
// shows the failure until retry() runs exactly the failed ones again. An empty list succeeds at
// once (on the next turn of the event loop). Results that arrive after close() are dropped.
// Delays come from Clock.
class SyncRun : public QObject {
    Q_OBJECT
public:
    explicit SyncRun(std::vector<SyncOperation> operations, QObject* parent = nullptr);
    ~SyncRun() override;

    std::function<void()> onSuccess;

    void start();
    void retry();
    void close();

    int progress() const { return progress_; }
    int total() const { return total_; }
    bool failed() const { return failed_; }
    bool isRunning() const { return running_; }
    bool isClosed() const { return closed_; }
    // 0…1.
    double fraction() const { return total_ > 0 ? double(progress_) / total_ : 0.0; }

    static constexpr int kStaggerMs = 100;

signals:
    void changed();

private:
    void run(std::vector<SyncOperation> operations);
    void finishOne(quint64 generation);
    void succeed();

    std::vector<SyncOperation> operations_;
    std::vector<SyncOperation> failedSyncs_;
    int progress_ = 0;
    int total_ = 0;
    int pending_ = 0;
    bool failed_ = false;
    bool running_ = false;
    bool closed_ = false;
    quint64 generation_ = 0;
};
