#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class CButton;
class CText;
class ClockTimer;
class SmartOtpCountdownBadge;

namespace QCoro {
template <typename T>
class Task;
}

// "/smart_otp_display_page": the manager's current four-digit code with its countdown, refreshed
// every second; the first opening for a shop creates the shop's key. Only users granted the
// basic-information permission see a code: the page checks it itself, whoever opened it.
class SmartOtpDisplayPage : public QWidget {
    Q_OBJECT
public:
    explicit SmartOtpDisplayPage(QWidget* parent = nullptr);
    ~SmartOtpDisplayPage() override;

    bool refused() const { return refused_; }
    bool isLoading() const { return loading_; }
    // The code as shown ("1 2 3 4", or "----" without one), the seconds left and the error line.
    QString shownCode() const;
    QString code() const { return code_; }
    int secondsLeft() const { return secondsLeft_; }
    QString error() const;
    CButton* copyButton() const { return copy_; }

private:
    QCoro::Task<void> generateOtp();
    void refreshOtp();
    void copyOtp();
    void onConfirm();
    int period() const;

    bool refused_ = false;
    bool loading_ = true;
    bool confirming_ = false;
    QString code_;
    QString keyText_;
    int secondsLeft_ = 0;
    CText* codeText_ = nullptr;
    CText* error_ = nullptr;
    CButton* copy_ = nullptr;
    CButton* confirm_ = nullptr;
    SmartOtpCountdownBadge* badge_ = nullptr;
    std::unique_ptr<ClockTimer> timer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
