#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class ClockTimer;
class ToastContainer;

// The one toast queue of the process. A toast shown while no container is mounted is dropped
// silently.
class ToastManager {
public:
    static constexpr std::chrono::milliseconds kDefaultDuration{3000};

    static ToastManager& instance();

    // Takes `toast`.
    void show(QWidget* toast, std::chrono::milliseconds duration = kDefaultDuration);
    void clear();
    ToastContainer* container() const { return container_; }

private:
    friend class ToastContainer;
    ToastManager() = default;
    QPointer<ToastContainer> container_;
};

// The toast stack at the top centre of a window, at most 500 wide and three toasts high, newest
// on top. Toasts that arrive within 200 ms of the last insertion wait until 200 ms after it and
// then appear together; each leaves after its duration, when a fourth pushes it out, when it is
// swiped sideways, or when the stack is cleared. Between toasts the layer takes no input.
class ToastContainer : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSpacing{200};
    static constexpr int kMaxToasts = 3;
    static constexpr int kMaxWidth = 500;

    explicit ToastContainer(QWidget* parent = nullptr);
    ~ToastContainer() override;

    struct Item;
    void addToast(QWidget* toast, std::chrono::milliseconds duration);
    // Timed or programmatic removal, animated; nothing when the id is gone.
    void removeToast(const QString& id);
    // A swipe has taken it off screen: removed at once.
    void onSwipeDismiss(const QString& id);
    // Removes every toast at once, and those still waiting for their turn.
    void clearAll();

    bool hasToasts() const { return !items_.empty(); }
    // Newest first.
    QStringList toastIds() const;
    std::vector<QWidget*> toastViews() const;
    int waitingCount() const { return int(waiting_.size()); }
    // Rows still on screen, leaving ones included.
    int rowCount() const;

    // Places itself at the top centre of its parent.
    void relayout();

    // A fresh id, never equal to an earlier one of this run.
    static QString nextToastId();

private:
    class Row;
    void insertToast(std::unique_ptr<Item> item);
    void dropRow(Row* row, bool animated);
    void updateInput();

    std::vector<std::unique_ptr<Item>> items_;  // newest first
    std::vector<std::unique_ptr<Item>> waiting_;
    std::vector<QPointer<QWidget>> rows_;  // on screen, top first (leaving rows included)
    std::optional<qint64> lastInsertionMs_;
};
