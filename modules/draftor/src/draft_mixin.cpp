#include "draftor/draft_mixin.h"

#include <QObject>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "draftor/draftor.h"
#include "draftor/draftor_config.h"

DraftMixin::DraftMixin(QString typeName, std::function<bool()> draftsOn, ErrorHook onError,
                       DraftBox* box)
    : typeName_(std::move(typeName)),
      draftsOn_(std::move(draftsOn)),
      onError_(std::move(onError)),
      box_(box ? box : &Draftor::instance().box()) {}

DraftMixin::~DraftMixin() = default;

bool DraftMixin::draftsOn() const { return !draftsOn_ || draftsOn_(); }

void DraftMixin::saveToDraft(const QString& key, Json value, const Converter& converter,
                             std::optional<std::chrono::milliseconds> debounce) {
    if (!draftsOn() || !box_->isOpen()) return;
    Json stored = std::move(value);
    if (converter) {
        if (std::optional<Json> converted = converter(stored)) stored = std::move(*converted);
    }
    const QString fullKey = DraftorConfig::getFullKey(typeName_, key);
    cancelTimer(key);
    if (!debounce) {
        write(fullKey, stored);
        return;
    }
    std::unique_ptr<ClockTimer> timer = Clock::instance().createTimer();
    timer->setSingleShot(true);
    ClockTimer* raw = timer.get();
    QObject::connect(raw, &ClockTimer::timeout, raw, [this, key, fullKey, stored, raw] {
        const auto it = timers_.find(key);
        if (it == timers_.end() || it->second.get() != raw) return;
        // The timer is the sender: let it go after its signal returns.
        it->second.release()->deleteLater();
        timers_.erase(it);
        write(fullKey, stored);
    });
    raw->start(*debounce);
    timers_[key] = std::move(timer);
}

void DraftMixin::clearDraft() {
    timers_.clear();
    if (!draftsOn() || !box_->isOpen()) return;
    try {
        QStringList mine;
        for (const QString& key : box_->keys()) {
            if (DraftorConfig::checkDraftKey(typeName_, key)) mine.push_back(key);
        }
        box_->removeMany(mine);
    } catch (...) {
        reportError(std::current_exception());
    }
}

void DraftMixin::clearDraftKey(const QString& key) {
    cancelTimer(key);
    if (!box_->isOpen()) return;
    try {
        box_->removeMany({DraftorConfig::getFullKey(typeName_, key)});
    } catch (...) {
        reportError(std::current_exception());
    }
}

DraftMixin::DraftMap DraftMixin::readAll() const {
    if (!box_->isOpen()) throw DraftorError();
    DraftMap out;
    for (const QString& key : box_->keys()) {
        if (!DraftorConfig::checkDraftKey(typeName_, key)) continue;
        if (auto value = box_->get(key)) out.emplace(key.mid(typeName_.size() + 1), std::move(*value));
    }
    return out;
}

void DraftMixin::write(const QString& fullKey, const Json& value) {
    // A draft is a convenience: a failed write must not reach the page that asked for it.
    try {
        if (box_->isOpen()) box_->put(fullKey, value);
    } catch (...) {
        reportError(std::current_exception());
    }
}

void DraftMixin::cancelTimer(const QString& key) { timers_.erase(key); }

void DraftMixin::reportError(std::exception_ptr error) const {
    if (onError_) {
        onError_(error);
        return;
    }
    LogOptions options;
    options.show = false;
    LogUtils::error(error, {}, options);
}
