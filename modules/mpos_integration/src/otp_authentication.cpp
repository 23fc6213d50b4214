#include "mpos_integration/otp_authentication.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "mpos_integration/mpos_integration_bloc.h"
#include "resources/s.h"

OtpAuthentication::OtpAuthentication(QString phone, std::int64_t settingId, MPosIntegrationBloc* bloc,
                                     std::function<void()> closeRegistration, QWidget* parent)
    : QWidget(parent),
      phone_(std::move(phone)),
      settingId_(settingId),
      bloc_(bloc),
      closeRegistration_(std::move(closeRegistration)) {
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = s.otpVerification();
    column->addWidget(new CAppBar(bar, this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    auto* sent = new QLabel(s.enterOtpSentToPhone() + QLatin1Char(' ') +
                            QStringLiteral("<span style='color:#1E88E5'>%1</span>").arg(phone_.toHtmlEscaped()));
    sent->setTextFormat(Qt::RichText);
    sent->setWordWrap(true);
    body->addWidget(sent);
    validity_ = new QLabel;
    validity_->setObjectName(QStringLiteral("otpValidity"));
    body->addWidget(validity_);
    code_ = new QLineEdit;
    code_->setObjectName(QStringLiteral("otpCode"));
    code_->setMaxLength(kCodeLength);
    code_->setAlignment(Qt::AlignCenter);
    code_->setStyleSheet(QStringLiteral("font-size: 24px; letter-spacing: 12px;"));
    body->addWidget(code_);
    auto* resendRow = new QHBoxLayout;
    resendRow->addStretch();
    resend_ = new QPushButton;
    resend_->setObjectName(QStringLiteral("otpResend"));
    resend_->setFlat(true);
    resendRow->addWidget(resend_);
    body->addLayout(resendRow);
    body->addStretch();
    confirm_ = new QPushButton(s.confirm());
    confirm_->setObjectName(QStringLiteral("otpConfirm"));
    body->addWidget(confirm_);
    column->addLayout(body, 1);

    connect(code_, &QLineEdit::textEdited, this, &OtpAuthentication::onCodeEdited);
    connect(confirm_, &QPushButton::clicked, this, &OtpAuthentication::verify);
    connect(resend_, &QPushButton::clicked, this, &OtpAuthentication::resend);
    ticker_ = Clock::instance().createTimer(this);
    ticker_->setInterval(std::chrono::seconds(1));
    connect(ticker_.get(), &ClockTimer::timeout, this, &OtpAuthentication::tick);
    ticker_->start();
    render();
}

OtpAuthentication::~OtpAuthentication() = default;

void OtpAuthentication::onCodeEdited(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString clean = text;
    clean.remove(blanks);
    if (clean != text) {
        const QSignalBlocker block(code_);
        code_->setText(clean);
    }
    render();
    if (clean.size() == kCodeLength) verify();
}

void OtpAuthentication::verify() {
    const QString code = code_->text();
    if (code.size() != kCodeLength || finished_) return;
    QPointer<OtpAuthentication> self(this);
    bloc_->add(MPosIntegrationEvents::OnVerifyOTP{code, settingId_, [self] {
                                                      if (self) self->showSuccess();
                                                  }});
}

void OtpAuthentication::resend() {
    if (resendLeft_ > 0) return;
    bloc_->add(MPosIntegrationEvents::OnResendOTP{settingId_});
    resendLeft_ = kResendSeconds;
    render();
}

void OtpAuthentication::tick() {
    if (validityLeft_ > 0) --validityLeft_;
    if (resendLeft_ > 0) --resendLeft_;
    render();
}

QString OtpAuthentication::validityText() const {
    const S s = S::current();
    QString text = s.otpExpiresIn();
    if (validityLeft_ >= 60) text += QLatin1Char(' ') + s.nMinutes(TextArg(validityLeft_ / 60));
    text += QLatin1Char(' ') + s.nSeconds(validityLeft_ % 60) + QLatin1Char('.');
    return text;
}

QString OtpAuthentication::resendText() const {
    const QString label = S::current().resendOtp();
    return resendLeft_ > 0 ? label + QStringLiteral(" (") + QString::number(resendLeft_) + QLatin1Char(')') : label;
}

void OtpAuthentication::render() {
    validity_->setText(validityText());
    resend_->setText(resendText());
    resend_->setStyleSheet(resendLeft_ > 0 ? QStringLiteral("color: #9E9E9E;") : QStringLiteral("color: #1E88E5;"));
    confirm_->setEnabled(code_->text().size() == kCodeLength && !finished_);
}

QCoro::Task<void> OtpAuthentication::showSuccess() {
    if (successShown_) co_return;
    successShown_ = true;
    const S s = S::current();
    QPointer<OtpAuthentication> self(this);
    ViewUtils::ConfirmDialogArgs args;
    args.title = s.notification();
    args.message = s.mposRegistrationInProgress();
    args.yesText = s.understood();
    args.showNoButton = false;
    args.canDismiss = false;
    co_await ViewUtils::showConfirmDialog(this, args);
    if (self) self->finish();
}

void OtpAuthentication::finish() {
    if (finished_) return;
    finished_ = true;
    render();
    const auto closeRegistration = closeRegistration_;
    if (Route* route = Route::of(this); route && route->navigator()) route->navigator()->removeRoute(route);
    if (closeRegistration) closeRegistration();
}
