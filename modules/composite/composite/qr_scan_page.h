#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}
class QrScanView;

// The full page "Quét mã" around a scan view that closes with the first code read.
class QrScanPage : public QWidget {
    Q_OBJECT
public:
    explicit QrScanPage(std::function<void(const QString&)> onResult, QWidget* parent = nullptr);

    // Opens the page over `context`'s navigator; completes with the code it closed with, or none
    // when the user left without one. onResult also gets the code, just before the page closes.
    static QCoro::Task<std::optional<QString>> navigate(QWidget* context,
                                                        std::function<void(const QString&)> onResult);

    QrScanView* view() const { return view_; }

private:
    QrScanView* view_;
};

// The small scan button that forms put beside a code field; the code read reaches onScanned.
class ScanCodeButton : public QWidget {
    Q_OBJECT
public:
    explicit ScanCodeButton(std::function<void(const QString&)> onScanned, QWidget* parent = nullptr);
    void tap();

private:
    std::function<void(const QString&)> onScanned_;
};

// Lets the search bar's scan button open this page.
void installQrScanFlow();
