#pragma once

#include <QWidget>

#include <functional>

#include "initializer/app_state.h"

class CButton;
class CText;
class SyncRun;
namespace QCoro {
template <typename T>
class Task;
}

// The dialog through which master data is downloaded with the user watching: one progress bar
// over the operations while they run; after a failure "Đồng bộ dữ liệu thất bại!" with "Thử lại"
// (and a close icon when allowed). A tap outside never closes it; it closes through its caller's
// success action or, when allowed, its close icon. Master-data syncs belong to the composite
// controls; the start-up is its first user.
class CSyncDialog : public QWidget {
    Q_OBJECT
public:
    CSyncDialog(std::function<void()> onSuccess, PairSyncs syncs, bool isShowClose,
                QWidget* parent = nullptr);
    ~CSyncDialog() override;

    // Shows the dialog on `context`'s window and completes when it closes.
    static QCoro::Task<void> open(QWidget* context, std::function<void()> onSuccess,
                                  PairSyncs syncs, bool isShowClose = true);

    SyncRun& run() const { return *run_; }
    CButton* retryButton() const { return retry_; }
    QWidget* closeIcon() const { return close_; }
    CText* statusText() const { return status_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    SyncRun* run_;
    bool isShowClose_;
    class CIcon* icon_ = nullptr;
    CText* status_ = nullptr;
    QWidget* progressBar_ = nullptr;
    CButton* retry_ = nullptr;
    QWidget* close_ = nullptr;
};
