#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;
namespace QCoro {
template <typename T>
class Task;
}

// Pull-to-refresh around a scrolling view: pulled down from the top past the trigger (the 80-high
// header behind the content), it records "CRefreshIndicator", awaits the refresh callback and
// closes the header 100 ms after it finished, whether the callback succeeded or failed (a failure
// is logged; the caller reports its own errors). Without a callback the child is shown alone.
class CRefreshIndicator : public QWidget {
    Q_OBJECT

public:
    using OnRefresh = std::function<QCoro::Task<void>()>;
    static constexpr double kHeaderExtent = 80;
    static constexpr double kTriggerDistance = 80;
    static constexpr int kCompletionPauseMs = 100;

    CRefreshIndicator(QWidget* child, OnRefresh onRefresh, QWidget* parent = nullptr);
    ~CRefreshIndicator() override;

    QWidget* child() const { return child_; }
    // Replaces the child (the old one is deleted) or the callback; a running refresh goes on.
    void setChild(QWidget* child);
    void setOnRefresh(OnRefresh onRefresh) { onRefresh_ = std::move(onRefresh); }
    bool hasRefresh() const { return bool(onRefresh_); }
    bool isRefreshing() const { return refreshing_; }
    // The header's visible height now.
    double headerExtent() const { return extent_; }
    // Whether the header shows its spinner (past the trigger, or refreshing).
    bool showsSpinner() const;

    // Starts a refresh from code: shows the header and calls the callback (nothing while one
    // runs).
    void requestRefresh();
    // The user's pull: `distance` pulled so far, then released.
    void pullTo(double distance);
    void release();

    QSize sizeHint() const override;

signals:
    void refreshCompleted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    // The end of a refresh (the callback finished either way).
    void finishRefresh();

private:
    void setExtent(double extent);
    bool atTop() const;

    QWidget* child_;
    OnRefresh onRefresh_;
    double extent_ = 0;
    bool refreshing_ = false;
    bool dragging_ = false;
    double pressY_ = 0;
};
