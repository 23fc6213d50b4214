#include "common/telemetry/batch_span_processor.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/telemetry/otlp_trace_exporter.h"

BatchSpanProcessor::BatchSpanProcessor(std::shared_ptr<OtlpTraceExporter> exporter, Limits limits)
    : exporter_(std::move(exporter)), limits_(limits) {}

BatchSpanProcessor::~BatchSpanProcessor() = default;

std::shared_ptr<BatchSpanProcessor> BatchSpanProcessor::create(
    std::shared_ptr<OtlpTraceExporter> exporter, Clock& clock, Limits limits) {
    std::shared_ptr<BatchSpanProcessor> processor(
        new BatchSpanProcessor(std::move(exporter), limits));
    processor->timer_ = clock.createTimer();
    std::weak_ptr<BatchSpanProcessor> weak = processor;
    QObject::connect(processor->timer_.get(), &ClockTimer::timeout, processor->timer_.get(), [weak] {
        if (auto self = weak.lock()) {
            if (!self->queue_.empty() && !self->exporting_.isLocked()) exportOneBatch(self);
        }
    });
    processor->timer_->start(limits.scheduledDelay);
    return processor;
}

void BatchSpanProcessor::onEnd(TelemetrySpan span) {
    if (shutdown_) return;
    if (int(queue_.size()) >= limits_.maxQueue) {
        ++dropped_;
        return;
    }
    queue_.push_back(std::move(span));
}

QCoro::Task<void> BatchSpanProcessor::exportOneBatch(std::shared_ptr<BatchSpanProcessor> self) {
    auto lock = co_await self->exporting_.lock();
    if (self->queue_.empty()) co_return;
    QList<TelemetrySpan> batch;
    while (!self->queue_.empty() && batch.size() < self->limits_.maxExportBatch) {
        batch.push_back(std::move(self->queue_.front()));
        self->queue_.pop_front();
    }
    // A failed export loses its batch: telemetry must never pile up or retry forever.
    co_await self->exporter_->exportSpans(std::move(batch));
}

QCoro::Task<void> BatchSpanProcessor::flushAll(std::shared_ptr<BatchSpanProcessor> self) {
    // Waits for a running export, then empties the queue batch by batch.
    do {
        co_await exportOneBatch(self);
    } while (!self->queue_.empty());
}

QCoro::Task<void> BatchSpanProcessor::forceFlush() {
    try {
        co_await flushAll(shared_from_this());
    } catch (...) {
    }
}

QCoro::Task<void> BatchSpanProcessor::shutdown() {
    auto self = shared_from_this();
    if (self->shutdown_) co_return;
    try {
        co_await flushAll(self);
    } catch (...) {
    }
    self->shutdown_ = true;
    if (self->timer_) self->timer_->stop();
    self->exporter_->shutdown();
}
