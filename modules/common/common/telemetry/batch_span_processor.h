#pragma once

#include <chrono>
#include <deque>
#include <memory>

#include "common/async_mutex.h"
#include "common/telemetry/telemetry_span.h"

namespace QCoro {
template <typename T>
class Task;
}
class Clock;
class ClockTimer;
class OtlpTraceExporter;

// Collects finished spans and hands them to the exporter in batches: one batch (at most
// maxExportBatch spans) every scheduledDelay, one export at a time. Beyond maxQueue waiting spans
// new ones are dropped. Made through create(): running exports keep it alive.
class BatchSpanProcessor : public std::enable_shared_from_this<BatchSpanProcessor> {
public:
    struct Limits {
        std::chrono::milliseconds scheduledDelay{2000};
        int maxExportBatch = 512;
        int maxQueue = 2048;
    };

    static std::shared_ptr<BatchSpanProcessor> create(std::shared_ptr<OtlpTraceExporter> exporter,
                                                      Clock& clock, Limits limits);
    ~BatchSpanProcessor();

    void onEnd(TelemetrySpan span);
    // Exports everything waiting (in batches); completes when done. Never throws.
    QCoro::Task<void> forceFlush();
    // Flushes, then stops the timer and the exporter; later spans are dropped.
    QCoro::Task<void> shutdown();

    int queued() const { return int(queue_.size()); }
    int dropped() const { return dropped_; }
    bool isShutdown() const { return shutdown_; }

private:
    BatchSpanProcessor(std::shared_ptr<OtlpTraceExporter> exporter, Limits limits);
    static QCoro::Task<void> exportOneBatch(std::shared_ptr<BatchSpanProcessor> self);
    static QCoro::Task<void> flushAll(std::shared_ptr<BatchSpanProcessor> self);

    std::shared_ptr<OtlpTraceExporter> exporter_;
    Limits limits_;
    std::unique_ptr<ClockTimer> timer_;
    std::deque<TelemetrySpan> queue_;
    AsyncMutex exporting_;
    int dropped_ = 0;
    bool shutdown_ = false;
};
