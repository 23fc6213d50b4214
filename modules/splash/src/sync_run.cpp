#include "splash/sync_run.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/sync/sync_reminder_manager.h"

SyncRun::SyncRun(std::vector<SyncOperation> operations, QObject* parent)
    : QObject(parent), operations_(std::move(operations)) {}

SyncRun::~SyncRun() = default;

void SyncRun::start() {
    total_ = int(operations_.size());
    run(operations_);
}

void SyncRun::retry() {
    if (running_ || failedSyncs_.empty()) return;
    std::vector<SyncOperation> again = failedSyncs_;
    total_ = int(again.size());
    run(std::move(again));
}

void SyncRun::close() {
    closed_ = true;
}

void SyncRun::run(std::vector<SyncOperation> operations) {
    if (closed_) return;
    const quint64 generation = ++generation_;
    failed_ = false;
    progress_ = 0;
    failedSyncs_.clear();
    pending_ = int(operations.size());
    running_ = true;
    emit changed();
    if (operations.empty()) {
        // Nothing to download is a finished sync. Its success action is delivered on the next
        // turn, as an operation's would be: it may close the dialog that is still being built.
        Clock::instance().singleShot(std::chrono::milliseconds(0), this, [this, generation] {
            if (!closed_ && generation == generation_) succeed();
        });
        return;
    }
    for (size_t i = 0; i < operations.size(); ++i) {
        Clock::instance().singleShot(
            std::chrono::milliseconds(qint64(i) * kStaggerMs), this,
            [this, generation, operation = operations[i]] {
                // A closed dialog starts nothing more.
                if (closed_ || generation != generation_) return;
                runGuarded(
                    [](QPointer<SyncRun> self, quint64 gen, SyncOperation op) -> QCoro::Task<void> {
                        std::exception_ptr error;
                        try {
                            co_await op();
                        } catch (...) {
                            error = std::current_exception();
                        }
                        if (!self || self->closed_ || gen != self->generation_) co_return;
                        if (error) {
                            LogUtils::error(error, QString(), LogOptions{.pushSentry = true});
                            self->failedSyncs_.push_back(op);
                        }
                        self->finishOne(gen);
                    }(this, generation, operation),
                    "sync operation");
            });
    }
}

void SyncRun::finishOne(quint64 generation) {
    if (generation != generation_) return;
    ++progress_;
    --pending_;
    emit changed();
    if (pending_ > 0 || closed_) return;
    if (!failedSyncs_.empty()) {
        running_ = false;
        failed_ = true;
        emit changed();
        return;
    }
    succeed();
}

void SyncRun::succeed() {
    running_ = false;
    emit changed();
    if (onSuccess) onSuccess();
    runGuarded(SyncReminderManager::instance().clear(), "clearing the sync reminders");
}
