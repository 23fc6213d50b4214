#include "smart_otp/smart_otp_display_page.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/services/log_utils.h"
#include "resources/s.h"
#include "smart_otp/smart_otp_guard.h"
#include "smart_otp/smart_otp_totp.h"
#include "smart_otp_page_parts.h"

// A 54-pixel ring filled by the share of the period left, with the seconds in its middle.
class SmartOtpCountdownBadge : public QWidget {
public:
    explicit SmartOtpCountdownBadge(QWidget* parent = nullptr) : QWidget(parent) {
        setFixedSize(54, 54);
    }
    void setValues(int left, int period) {
        left_ = left;
        period_ = period;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 4));
        p.drawEllipse(ring);
        if (period_ > 0 && left_ > 0) {
            p.setPen(QPen(AppColors::current().primary, 4, Qt::SolidLine, Qt::RoundCap));
            p.drawArc(ring, 90 * 16, int(-360.0 * 16 * left_ / period_));
            QFont font = p.font();
            font.setBold(true);
            font.setPixelSize(16);
            p.setFont(font);
            p.setPen(AppColors::current().text);
            p.drawText(rect(), Qt::AlignCenter, QString::number(left_));
        }
    }

private:
    int left_ = 0;
    int period_ = 0;
};

namespace {
const QColor kSmartOtpErrorColor(0xD3, 0x2F, 0x2F);
}

SmartOtpDisplayPage::SmartOtpDisplayPage(QWidget* parent) : QWidget(parent) {
    const S s = S::current();
    auto* content = new SmartOtpPageContent(500);
    auto* column = content->column();
    QWidget* footer = nullptr;
    refused_ = !SmartOtpGuard::environment().hasPermission(Permission::basicInformation);
    if (refused_) {
        loading_ = false;
        column->addWidget(SmartOtpPages::refusal());
    } else {
        auto* card = new SmartOtpCard;
        auto* top = new QHBoxLayout;
        auto* titles = new QVBoxLayout;
        titles->addWidget(CText::title(s.smartOtpCode(), {.fontWeight = 700}));
        titles->addWidget(CText::caption(s.smartOtpAutoRefreshAfter()));
        top->addLayout(titles, 1);
        badge_ = new SmartOtpCountdownBadge;
        top->addWidget(badge_);
        top->addWidget(CText::body(s.second(), {.fontStyle = KitFontStyle::italic}));
        card->column()->addLayout(top);
        codeText_ = CText::display(QStringLiteral("----"),
                                   {.fontSize = 44, .fontWeight = 700,
                                    .color = AppColors::current().primary,
                                    .textAlign = TextAlign::center,
                                    .fontStyle = KitFontStyle::italic});
        card->column()->addWidget(codeText_);
        copy_ = CButton::custom([this] { copyOtp(); },
                                {.enabled = false, .label = s.copy(), .shrink = true});
        card->column()->addWidget(copy_, 0, Qt::AlignHCenter);
        column->addWidget(card);
        error_ = CText::body(QString(), {.color = kSmartOtpErrorColor, .maxLines = CText::kNoLimit});
        error_->hide();
        column->addWidget(error_);
        auto* warning = new SmartOtpCard;
        warning->column()->addWidget(CText::body(s.smartOtpWarningTitle(), {.fontWeight = 700}));
        warning->column()->addWidget(CText::body(s.smartOtpWarningMessage(),
                                                 {.maxLines = CText::kNoLimit,
                                                  .fontStyle = KitFontStyle::italic}));
        column->addWidget(warning);
        confirm_ = CButton::confirm([this] { onConfirm(); });
        footer = new SmartOtpFooter(confirm_, 500);
    }
    column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = content,
                                     .appBar = new CAppBar({.title = s.smartOtpDisplayTitle()}),
                                     .bottomNavigationBar = footer}));
    if (refused_) {
        ViewUtils::showToastError(s.doNotHavePermission());
        return;
    }
    timer_ = Clock::instance().createTimer(this);
    timer_->setInterval(std::chrono::seconds(1));
    connect(timer_.get(), &ClockTimer::timeout, this, [this] { refreshOtp(); });
    runGuarded(generateOtp(), "smart otp display");
}

SmartOtpDisplayPage::~SmartOtpDisplayPage() {
    *alive_ = false;
    if (timer_) timer_->stop();
}

QString SmartOtpDisplayPage::shownCode() const { return codeText_ ? codeText_->text() : QString(); }

QString SmartOtpDisplayPage::error() const { return error_ ? error_->text() : QString(); }

int SmartOtpDisplayPage::period() const {
    return int(SmartOtpGuard::setting().otpDurationSeconds);
}

QCoro::Task<void> SmartOtpDisplayPage::generateOtp() {
    const std::shared_ptr<bool> alive = alive_;
    loading_ = true;
    code_.clear();
    keyText_.clear();
    secondsLeft_ = 0;
    QString raw;
    bool failed = false;
    try {
        co_await Clock::instance().sleep(std::chrono::milliseconds(500));
        if (!*alive) co_return;
        raw = co_await SmartOtpGuard::ensureTimebaseOtpSecretKey();
    } catch (...) {
        // The failure's text may carry the request it came from: only the page's own words
        // are shown, nothing is logged.
        failed = true;
    }
    if (!*alive) co_return;
    loading_ = false;
    if (failed || raw.isEmpty()) {
        error_->setText(S::current().smartOtpGenerateSecretFailed());
        error_->show();
        co_return;
    }
    keyText_ = SmartOtpGuard::buildOtpSecretKey(raw);
    refreshOtp();
    timer_->start();
}

void SmartOtpDisplayPage::refreshOtp() {
    if (keyText_.isEmpty()) return;
    const int p = period();
    code_ = SmartOtpTotp::generate(p, keyText_);
    secondsLeft_ = SmartOtpTotp::remainingSeconds(p);
    QStringList digits;
    for (QChar c : code_) digits << QString(c);
    codeText_->setText(code_.isEmpty() ? QStringLiteral("----") : digits.join(QLatin1Char(' ')));
    badge_->setValues(secondsLeft_, p < 1 ? SmartOtpTotp::kDefaultPeriod : p);
    // A button without an action is drawn disabled and ignores taps.
    copy_->setOnTap(code_.isEmpty() ? CButton::Callback{} : CButton::Callback([this] { copyOtp(); }));
}

void SmartOtpDisplayPage::copyOtp() {
    if (code_.isEmpty()) return;
    QGuiApplication::clipboard()->setText(code_);
    ViewUtils::showToastSuccess(S::current().copyed());
}

void SmartOtpDisplayPage::onConfirm() {
    if (confirming_) return;
    confirming_ = true;
    confirm_->setLoading(true);
    Clock::instance().singleShot(std::chrono::milliseconds(250), this, [this] {
        confirming_ = false;
        confirm_->setLoading(false);
        SmartOtpPages::closePage(this);
    });
}
