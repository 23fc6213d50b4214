#pragma once

#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/json.h"

class ClockTimer;
class DraftBox;

// The drafts of one page state machine: single values of its state kept under short keys in the
// drafts box while the user works, a state rebuilt from them after a crash, and their deletion
// when the page closes normally. Keys are "<type name>.<short key>".
//
// Writes are ordered: each one reaches the box in the order it was handed over, at once or, with
// a debounce, one period after the last save of that key (a newer save of the key replaces the
// pending one). clearDraft and clearDraftKey also cancel the pending debounced saves they cover,
// so a late timer never brings back a draft of an order that was already saved or left.
// Timers come from Clock. Nothing happens while drafts are off (picker mode) or the box is closed.
class DraftMixin {
public:
    using Converter = std::function<std::optional<Json>(const Json&)>;
    using ErrorHook = std::function<void(std::exception_ptr)>;
    using DraftMap = std::map<QString, Json>;

    // `box` defaults to Draftor::instance().box(); `draftsOn` to always.
    explicit DraftMixin(QString typeName, std::function<bool()> draftsOn = {},
                        ErrorHook onError = {}, DraftBox* box = nullptr);
    ~DraftMixin();
    DraftMixin(const DraftMixin&) = delete;
    DraftMixin& operator=(const DraftMixin&) = delete;

    const QString& typeName() const { return typeName_; }
    bool draftsOn() const;

    void saveToDraft(const QString& key, Json value, const Converter& converter = {},
                     std::optional<std::chrono::milliseconds> debounce = std::nullopt);

    // The state `extractor` rebuilds from this machine's drafts (short key to value), or none
    // when drafts are off; any failure goes to the error hook and gives none.
    template <class T>
    std::optional<T> reopenDraft(const std::function<std::optional<T>(const DraftMap&)>& extractor) {
        if (!draftsOn()) return std::nullopt;
        try {
            return extractor(readAll());
        } catch (...) {
            reportError(std::current_exception());
            return std::nullopt;
        }
    }

    void clearDraft();
    void clearDraftKey(const QString& key);
    // Debounced saves still waiting (tests and the close path).
    int pendingSaves() const { return static_cast<int>(timers_.size()); }

private:
    DraftMap readAll() const;  // throws when the box is closed
    void write(const QString& fullKey, const Json& value);
    void cancelTimer(const QString& key);
    void reportError(std::exception_ptr error) const;

    QString typeName_;
    std::function<bool()> draftsOn_;
    ErrorHook onError_;
    DraftBox* box_;
    std::map<QString, std::unique_ptr<ClockTimer>> timers_;
};
