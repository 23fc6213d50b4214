#pragma once

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

#include "common/async_mutex.h"
#include "common/services/log_utils.h"
#include "common/with_timeout.h"

// Requests handled one at a time in arrival order. A request that runs past `limit` is logged
// and left running in the background while the queue goes on, so one stuck request (a printer
// that never answers) cannot hold every device behind it.
template <typename Item>
class SerialRequestQueue {
public:
    using Process = std::function<QCoro::Task<void>(Item)>;

    SerialRequestQueue(Process process, std::chrono::milliseconds limit, std::function<QString(const Item&)> timeoutText)
        : process_(std::move(process)), limit_(limit), timeoutText_(std::move(timeoutText)) {}
    ~SerialRequestQueue() { *alive_ = false; }

    void push(Item item) {
        queue_.push_back(std::move(item));
        start();
    }
    std::size_t size() const { return queue_.size(); }
    bool isProcessing() const { return processing_; }

private:
    QCoro::Task<void> start() {
        auto alive = alive_;
        auto lock = co_await lock_.lock();
        if (processing_) co_return;
        processing_ = true;
        while (*alive && !queue_.empty()) {
            Item item = std::move(queue_.front());
            queue_.pop_front();
            // Named before the co_await: g++ 12 destroys a capturing temporary there twice.
            auto onTimeout = [text = timeoutText_(item)]() {
                LogUtils::error(text, {}, LogOptions{std::nullopt, true, false});
            };
            auto task = process_(std::move(item));
            co_await withTimeout(std::move(task), limit_, onTimeout);
            if (!*alive) co_return;
        }
        processing_ = false;
    }

    Process process_;
    std::chrono::milliseconds limit_;
    std::function<QString(const Item&)> timeoutText_;
    std::deque<Item> queue_;
    bool processing_ = false;
    AsyncMutex lock_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
