#include "common/controls/fields/c_input_otp.h"

#include "common/clock.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_text_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_countdown_timer.h"
#include "common/controls/text/c_rich_text.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/input/otp_code.h"
#include "common/input/text_controller.h"
#include "dialogs/dialog_routes.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

// ---- OtpCells --------------------------------------------------------------------------------

OtpCells::OtpCells(TextController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller), last_(controller->text()) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(controller_, &TextController::textChanged, this, [this] { changed(); });
    longPress_ = Clock::instance().createTimer();
    longPress_->setSingleShot(true);
    connect(longPress_.get(), &ClockTimer::timeout, this, [this] {
        if (onLongPress) {
            const auto cb = onLongPress;
            cb();
        }
    });
}

OtpCells::~OtpCells() = default;

int OtpCells::heightForWidth(int width) const {
    return std::max(24, int(std::ceil(width / double(kCells))));
}

QSize OtpCells::sizeHint() const {
    return QSize(300, heightForWidth(300));
}

void OtpCells::typeText(const QString& text) {
    QString code = controller_->text() + OtpCode::stripWhitespace(text);
    controller_->setText(code.left(kCells));
}

void OtpCells::backspace() {
    QString code = controller_->text();
    if (code.isEmpty()) return;
    code.chop(1);
    controller_->setText(code);
}

void OtpCells::changed() {
    const QString code = controller_->text();
    const bool completed = code.size() == kCells && last_.size() != kCells;
    last_ = code;
    update();
    if (code.isEmpty() || code.size() >= kCells) Route::releaseFocus(this);
    if (completed && onCompleted) {
        const auto cb = onCompleted;
        cb(code);
    }
}

void OtpCells::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        if (onLongPress) {
            const auto cb = onLongPress;
            cb();
        }
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        backspace();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0].isPrint()) {
        typeText(text);
        return;
    }
    QWidget::keyPressEvent(event);
}

void OtpCells::mousePressEvent(QMouseEvent*) {
    setFocus(Qt::MouseFocusReason);
    longPress_->start(500ms);
}

void OtpCells::mouseReleaseEvent(QMouseEvent*) {
    longPress_->stop();
}

void OtpCells::focusInEvent(QFocusEvent*) {
    update();
}

void OtpCells::focusOutEvent(QFocusEvent*) {
    update();
}

void OtpCells::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString code = controller_->text();
    const double cellW = width() / double(kCells);
    const double gap = std::min(8.0, cellW * 0.15);
    const QFont font = CTextStyle::title().font();
    p.setFont(font);
    for (int i = 0; i < kCells; ++i) {
        const QRectF cell(i * cellW + gap / 2, 0, cellW - gap, height());
        const bool current = hasFocus() && i == std::min<int>(int(code.size()), kCells - 1);
        p.setPen(QPen(current ? AppColors::current().primary : QColor::fromRgba(0xFFBDBDBD),
                      current ? 2 : 1));
        p.drawLine(QPointF(cell.left(), cell.bottom() - 1),
                   QPointF(cell.right(), cell.bottom() - 1));
        if (i < code.size()) {
            p.setPen(AppColors::current().text);
            p.drawText(cell, Qt::AlignCenter, code.mid(i, 1));
        } else if (current) {
            const double h = QFontMetricsF(font).height();
            p.setPen(QPen(AppColors::current().primary, 1.5));
            p.drawLine(QPointF(cell.center().x(), cell.center().y() - h / 2),
                       QPointF(cell.center().x(), cell.center().y() + h / 2));
        }
    }
}

// ---- CInputOtp -------------------------------------------------------------------------------

CInputOtp::CInputOtp(Fields fields, QWidget* parent)
    : QWidget(parent),
      f_(std::move(fields)),
      controller_(new TextController(QString(), this)),
      sentAtMs_(Clock::instance().nowMs()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(CText::title(f_.title), 0, Qt::AlignHCenter);
    column->addWidget(CText::body(f_.message, {.textAlign = TextAlign::center, .maxLines = 5}));
    cells_ = new OtpCells(controller_);
    cells_->onCompleted = [this](const QString& code) { complete(code); };
    cells_->onLongPress = [this] { handlePaste(); };
    column->addWidget(cells_);
    resendHolder_ = new QWidget;
    auto* rl = new QHBoxLayout(resendHolder_);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addStretch(1);
    column->addWidget(resendHolder_);
    column->addSpacing(15 - 8);
    countdown_ = new CCountdownTimer(
        sentAtMs_ + std::chrono::milliseconds(OtpCode::kResendAfter).count(),
        [this](const std::optional<OtpCode::Remaining>& left) -> QWidget* {
            return CButton::custom([this] { send(); },
                                   {.label = OtpCode::sendLabel(KitInputTexts::send(), left)});
        },
        [this] { setCanResend(true); });
    column->addWidget(countdown_);
    rebuildResend();
}

CInputOtp::~CInputOtp() = default;

QString CInputOtp::sendLabel() const {
    auto* button = qobject_cast<CButton*>(countdown_->current());
    return button && button->label() ? *button->label() : QString();
}

void CInputOtp::setCanResend(bool canResend) {
    if (canResend_ == canResend) return;
    canResend_ = canResend;
    rebuildResend();
}

void CInputOtp::rebuildResend() {
    auto* layout = static_cast<QHBoxLayout*>(resendHolder_->layout());
    if (resend_) {
        layout->removeWidget(resend_);
        resend_->deleteLater();
    }
    CTextButton::Fields f;
    f.onTap = [this] { resend(); };
    f.labelText = KitInputTexts::sendOtpAgain();
    f.textColor = QColor::fromRgba(canResend_ ? 0xFF335CFF : KitColors::disabledText);
    f.fontSize = 16;
    f.enabled = canResend_;
    resend_ = new CTextButton(f);
    layout->addWidget(resend_);
}

void CInputOtp::resend() {
    if (!canResend_) return;
    if (f_.onResend) {
        const auto cb = f_.onResend;
        cb();
    }
    sentAtMs_ = Clock::instance().nowMs();
    setCanResend(false);
    countdown_->setEndTime(sentAtMs_ + std::chrono::milliseconds(OtpCode::kResendAfter).count());
}

void CInputOtp::send() {
    complete(controller_->text());
}

void CInputOtp::complete(const QString& code) {
    if (f_.onComplete) {
        const auto cb = f_.onComplete;
        cb(code);
    }
    closeRouteOf(this);
}

void CInputOtp::handlePaste() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    handlePasteText(clipboard ? std::optional<QString>(clipboard->text()) : std::nullopt);
}

void CInputOtp::handlePasteText(const std::optional<QString>& clipboard) {
    QString code;
    switch (OtpCode::checkPaste(clipboard, &code)) {
        case OtpCode::PasteCheck::nothing:
            return;
        case OtpCode::PasteCheck::tooLong:
            ViewUtils::showToastError(KitInputTexts::otpInvalid());
            return;
        case OtpCode::PasteCheck::accepted:
            break;
    }
    const QColor primary = AppColors::current().primary;
    auto spans = CRichText::replaceWidgets(
        KitInputTexts::confirmPasteDeviceCode(),
        {{QStringLiteral("[value]"),
          [code, primary] { return CText::body(code, {.fontWeight = 500, .color = primary}); }}},
        CTextStyle::body());
    auto slot = std::make_shared<QPointer<Route>>();
    QPointer<TextController> target(controller_);
    CDialog::Fields d;
    d.title = KitInputTexts::pasteDeviceCode();
    d.centerTitle = true;
    d.content = new CInlineText(std::move(spans));
    d.actions = {CButton::cancel(), CButton::agree([slot, target, code] {
                     closeRouteIn(slot);
                     if (target) target->setText(code);
                 })};
    *slot = openDialogRoute(this, new CDialog(d), false);
}
