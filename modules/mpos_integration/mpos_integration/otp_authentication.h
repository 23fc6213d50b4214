#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class ClockTimer;
class MPosIntegrationBloc;
class QLabel;
class QLineEdit;
class QPushButton;

namespace QCoro {
template <typename T>
class Task;
}

// The code page of a merchant registration. The code goes out when its sixth character is typed
// and again by the confirm button, never while a confirmation is on its way. On success one
// notice is shown; its button closes this page and then the registration page (through
// `closeRegistration`), which are exactly the pages the registration opened.
class OtpAuthentication : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCodeLength = 6;
    static constexpr int kValiditySeconds = 120;
    static constexpr int kResendSeconds = 60;

    OtpAuthentication(QString phone, std::int64_t settingId, MPosIntegrationBloc* bloc,
                      std::function<void()> closeRegistration, QWidget* parent = nullptr);
    ~OtpAuthentication() override;

    QLineEdit* codeField() const { return code_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* resendButton() const { return resend_; }
    QString validityText() const;
    QString resendText() const;
    // The notice shown on success; its button ends the flow.
    QCoro::Task<void> showSuccess();
    // What the notice's button does.
    void finish();

private:
    void onCodeEdited(const QString& text);
    void verify();
    void resend();
    void tick();
    void render();

    QString phone_;
    std::int64_t settingId_;
    MPosIntegrationBloc* bloc_;
    std::function<void()> closeRegistration_;
    QLineEdit* code_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* resend_ = nullptr;
    QLabel* validity_ = nullptr;
    std::unique_ptr<ClockTimer> ticker_;
    int validityLeft_ = kValiditySeconds;
    int resendLeft_ = kResendSeconds;
    bool successShown_ = false;
    bool finished_ = false;
};
