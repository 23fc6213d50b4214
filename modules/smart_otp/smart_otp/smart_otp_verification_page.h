#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "smart_otp/smart_otp_attempt_limit.h"
#include "smart_otp/smart_otp_totp.h"

class CText;
class QLineEdit;
class SmartOtpPinIndicators;

namespace QCoro {
template <typename T>
class Task;
}

enum class OtpVerificationStatus { used, invalid, success };

struct OtpVerificationResult {
    OtpVerificationStatus status = OtpVerificationStatus::invalid;
    std::optional<SmartOtpTotpMatch> match;
};

// "/smart_otp_verification_page": the staff member types the manager's four digits; the page
// closes with true once a code is accepted. After five wrong codes it takes none for a while
// (SmartOtpAttemptLimit), and a code is never accepted outside its own window.
class SmartOtpVerificationPage : public QWidget {
    Q_OBJECT
public:
    // `limit`: the attempt limit to keep to; the standard one (over the preferences) when null.
    explicit SmartOtpVerificationPage(std::shared_ptr<SmartOtpAttemptLimit> limit = nullptr,
                                      QWidget* parent = nullptr);
    ~SmartOtpVerificationPage() override;

    // The rule for a typed code: used on this device, else the shop's period, else 30 and 60 (a
    // device whose settings still carry the other period shows codes of that one).
    static OtpVerificationResult verifyOtp(const QString& code, const QString& keyText);

    // What the staff member typed (the hidden input), and what the page says under the digits.
    QLineEdit* input() const { return input_; }
    QString feedback() const;
    bool isBusy() const { return verifying_ || preparing_; }
    // Handles the input's whole text, as typing does.
    void onPinChanged(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> handleEntry(QString text);
    QCoro::Task<void> prepareSecretKey();
    void setFeedback(const QString& text);
    void resetInput();
    void updateReadOnly();

    QLineEdit* input_ = nullptr;
    SmartOtpPinIndicators* indicators_ = nullptr;
    CText* feedback_ = nullptr;
    QString keyText_;
    bool preparing_ = false;
    bool verifying_ = false;
    std::optional<QString> lastSubmitted_;
    std::shared_ptr<SmartOtpAttemptLimit> limit_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
