#include "smart_otp/smart_otp_verification_page.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/services/log_utils.h"
#include "data/entities/shop/shop_options.h"
#include "resources/s.h"
#include "smart_otp/smart_otp_guard.h"
#include "smart_otp_page_parts.h"

// A row of four marks, the first n filled for n typed digits.
class SmartOtpPinIndicators : public QWidget {
public:
    explicit SmartOtpPinIndicators(QWidget* parent = nullptr) : QWidget(parent) {
        setFixedHeight(28);
    }
    void setFilled(int filled) {
        filled_ = filled;
        update();
    }
    int filled() const { return filled_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int cell = 40;
        const int gap = 16;
        const int total = SmartOtpTotp::kDigits * cell + (SmartOtpTotp::kDigits - 1) * gap;
        int x = (width() - total) / 2;
        const QColor accent = AppColors::current().primary;
        for (int i = 0; i < SmartOtpTotp::kDigits; ++i, x += cell + gap) {
            const bool on = i < filled_;
            const double dot = on ? 8 : 4;
            p.setPen(Qt::NoPen);
            p.setBrush(on ? accent : QColor(0xBD, 0xBD, 0xBD));
            p.drawEllipse(QPointF(x + cell / 2.0, 8), dot / 2, dot / 2);
            p.drawRoundedRect(QRectF(x, 22, cell, 4), 2, 2);
        }
    }

private:
    int filled_ = 0;
};

SmartOtpVerificationPage::SmartOtpVerificationPage(std::shared_ptr<SmartOtpAttemptLimit> limit,
                                                   QWidget* parent)
    : QWidget(parent),
      limit_(limit ? std::move(limit)
                   : std::make_shared<SmartOtpAttemptLimit>(SmartOtpAttemptLimit::standard())) {
    const S s = S::current();
    auto* content = new SmartOtpPageContent(500);
    auto* column = content->column();
    auto* badge = new QWidget;
    badge->setFixedSize(64, 64);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addWidget(CText::body(s.smartOtpInstructionPrefix() + QStringLiteral("\"") +
                                      s.smartOtpDisplayTitle() + QStringLiteral("\"") +
                                      s.smartOtpInstructionSuffix(),
                                  {.textAlign = TextAlign::center, .maxLines = CText::kNoLimit,
                                   .fontStyle = KitFontStyle::italic}));
    indicators_ = new SmartOtpPinIndicators;
    column->addWidget(indicators_);
    feedback_ = CText::body(QString(), {.color = QColor(0xD3, 0x2F, 0x2F),
                                        .textAlign = TextAlign::center,
                                        .maxLines = CText::kNoLimit});
    feedback_->setMinimumHeight(18);
    column->addWidget(feedback_);

    // The typing goes to an invisible field, so only the marks show how many digits there are.
    input_ = new QLineEdit;
    input_->setObjectName(QStringLiteral("smartOtpPinInput"));
    input_->setMaxLength(SmartOtpTotp::kDigits);
    input_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}")), input_));
    input_->setEchoMode(QLineEdit::Password);
    input_->setFixedSize(4, 4);
    input_->setStyleSheet(QStringLiteral("background: transparent; color: transparent; border: none;"));
    input_->setContextMenuPolicy(Qt::NoContextMenu);
    column->addWidget(input_, 0, Qt::AlignHCenter);
    connect(input_, &QLineEdit::textChanged, this, [this](const QString& text) {
        indicators_->setFilled(int(text.size()));
        onPinChanged(text);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = content,
                                     .appBar = new CAppBar({.title = s.smartOtpVerificationTitle()})}));
}

SmartOtpVerificationPage::~SmartOtpVerificationPage() { *alive_ = false; }

void SmartOtpVerificationPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, input_, [input = input_] { input->setFocus(); });
}

void SmartOtpVerificationPage::mousePressEvent(QMouseEvent* event) {
    input_->setFocus();
    QWidget::mousePressEvent(event);
}

QString SmartOtpVerificationPage::feedback() const { return feedback_->text(); }

void SmartOtpVerificationPage::setFeedback(const QString& text) { feedback_->setText(text); }

void SmartOtpVerificationPage::resetInput() {
    lastSubmitted_.reset();
    const QSignalBlocker blocker(input_);
    input_->clear();
    indicators_->setFilled(0);
    input_->setFocus();
}

void SmartOtpVerificationPage::updateReadOnly() { input_->setReadOnly(verifying_ || preparing_); }

OtpVerificationResult SmartOtpVerificationPage::verifyOtp(const QString& code,
                                                          const QString& keyText) {
    if (SmartOtpGuard::isOtpUsed(code)) return {OtpVerificationStatus::used, std::nullopt};
    const int period = int(SmartOtpGuard::setting().otpDurationSeconds);
    std::optional<SmartOtpTotpMatch> hit = SmartOtpTotp::match(code, period, keyText);
    for (const int other : {30, 60}) {
        if (hit) break;
        if (other != period) hit = SmartOtpTotp::match(code, other, keyText);
    }
    if (hit) return {OtpVerificationStatus::success, hit};
    return {OtpVerificationStatus::invalid, std::nullopt};
}

void SmartOtpVerificationPage::onPinChanged(const QString& text) {
    setFeedback(QString());
    if (text.size() != SmartOtpTotp::kDigits || lastSubmitted_ == text || isBusy()) return;
    runGuarded(handleEntry(text), "smart otp entry");
}

QCoro::Task<void> SmartOtpVerificationPage::handleEntry(QString text) {
    const std::shared_ptr<bool> alive = alive_;
    const std::shared_ptr<SmartOtpAttemptLimit> limit = limit_;
    if (const std::int64_t locked = limit->lockedSeconds(); locked > 0) {
        // Codes typed while locked are not looked at, so a right one gives nothing away.
        resetInput();
        setFeedback(S::current().smartOtpTooManyAttempts(locked));
        co_return;
    }
    if (keyText_.isEmpty()) {
        co_await prepareSecretKey();
        if (!*alive) co_return;
        if (keyText_.isEmpty()) {
            resetInput();
            setFeedback(S::current().smartOtpSyncDataFirst());
            co_return;
        }
    }
    lastSubmitted_ = text;
    verifying_ = true;
    updateReadOnly();
    ViewUtils::showLoading(this);
    std::optional<OtpVerificationResult> result;
    try {
        co_await Clock::instance().sleep(std::chrono::milliseconds(450));
        if (*alive) {
            result = verifyOtp(text, keyText_);
            if (result->status == OtpVerificationStatus::success) {
                co_await limit->recordSuccess();
            } else if (result->status == OtpVerificationStatus::invalid) {
                co_await limit->recordFailure();
            }
        }
    } catch (...) {
        ViewUtils::closeLoading();
        if (*alive) {
            verifying_ = false;
            updateReadOnly();
        }
        throw;
    }
    ViewUtils::closeLoading();
    if (!*alive || !result) co_return;
    verifying_ = false;
    updateReadOnly();
    if (result->status == OtpVerificationStatus::success) {
        SmartOtpGuard::markOtpUsed(text, result->match->validUntil);
        SmartOtpPages::closePage(this, QVariant(true));
        co_return;
    }
    resetInput();
    const std::int64_t locked = limit->lockedSeconds();
    if (result->status == OtpVerificationStatus::used) {
        setFeedback(S::current().smartOtpUnavailablePin());
    } else if (locked > 0) {
        setFeedback(S::current().smartOtpTooManyAttempts(locked));
    } else {
        setFeedback(S::current().smartOtpInvalidPin());
    }
}

QCoro::Task<void> SmartOtpVerificationPage::prepareSecretKey() {
    const std::shared_ptr<bool> alive = alive_;
    preparing_ = true;
    updateReadOnly();
    setFeedback(QString());
    QString raw = SmartOtpGuard::rawTimebaseOtpSecretKey();
    try {
        if (raw.isEmpty()) {
            // This page never makes a key: only the code display does, once for the shop.
            co_await SmartOtpGuard::environment().syncShopOptions();
            raw = SmartOtpGuard::rawTimebaseOtpSecretKey();
        }
    } catch (...) {
        raw.clear();
    }
    if (!*alive) co_return;
    preparing_ = false;
    updateReadOnly();
    if (!raw.isEmpty()) {
        keyText_ = SmartOtpGuard::buildOtpSecretKey(raw);
        input_->setFocus();
    }
}
