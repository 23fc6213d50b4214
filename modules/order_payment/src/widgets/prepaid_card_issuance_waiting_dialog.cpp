#include "order_payment/widgets/prepaid_card_issuance_waiting_dialog.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "common/completer.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/layout/edge_insets.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "resources/s.h"

PrepaidCardIssuanceWaitingDialog::PrepaidCardIssuanceWaitingDialog(QString orderId, Source source,
                                                                   QWidget* parent)
    : QWidget(parent), orderId_(std::move(orderId)), source_(std::move(source)) {
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    QPointer<PrepaidCardIssuanceWaitingDialog> self(this);
    if (source_.subscribe) {
        const QString orderId = orderId_;
        unsubscribe_ = source_.subscribe([self, orderId](const Issuance& issuance) {
            if (self && issuance.orderId == orderId) self->completeFromIssuance(issuance);
        });
    }
    rebuild();
    // A push that came shortly before the dialog opened is waiting in the broker's cache.
    QTimer::singleShot(0, this, [self] {
        if (self) self->takeCached();
    });
}

PrepaidCardIssuanceWaitingDialog::~PrepaidCardIssuanceWaitingDialog() { cancelSubscription(); }

void PrepaidCardIssuanceWaitingDialog::cancelSubscription() {
    if (unsubscribe_) {
        auto cancel = std::move(unsubscribe_);
        unsubscribe_ = nullptr;
        cancel();
    }
}

QString PrepaidCardIssuanceWaitingDialog::title() const {
    return confirmLeave_ ? S::current().prepaidCardIssuanceLeaveTitle()
                         : S::current().prepaidCardIssuanceTitle();
}

std::optional<QString> PrepaidCardIssuanceWaitingDialog::progressLine() const {
    if (!latest_ || latest_->status != PrepaidCardIssuanceStatus::processing) return std::nullopt;
    if (!latest_->expectedCardCount || !latest_->issuedCardCount) return std::nullopt;
    return S::current().prepaidCardIssuanceProgress(*latest_->issuedCardCount,
                                                    *latest_->expectedCardCount);
}

void PrepaidCardIssuanceWaitingDialog::takeCached() {
    if (left_ || completed_ || !source_.take) return;
    if (std::optional<Issuance> cached = source_.take(orderId_)) completeFromIssuance(*cached);
}

void PrepaidCardIssuanceWaitingDialog::completeFromIssuance(const Issuance& issuance) {
    if (left_ || completed_ || !issuance.isCompletedWithCards()) return;
    completed_ = true;
    if (source_.markConsumed) source_.markConsumed(issuance);
    cancelSubscription();
    finish(issuance.cards);
}

QCoro::Task<void> PrepaidCardIssuanceWaitingDialog::checkStatus() {
    if (checking_ || left_ || completed_ || !source_.check) co_return;
    QPointer<PrepaidCardIssuanceWaitingDialog> self(this);
    checking_ = true;
    rebuild();
    auto check = source_.check;
    auto toast = source_.showToastError;
    auto logError = source_.logError;
    const QString orderId = orderId_;
    std::optional<Issuance> answer;
    bool failed = false;
    try {
        answer = co_await check(orderId);
    } catch (...) {
        failed = true;
        LogUtils::error(std::current_exception());
    }
    if (!self) co_return;
    if (failed) {
        if (!completed_ && toast) toast(S::current().errorDefault());
    } else if (!completed_ && answer) {
        switch (answer->status) {
            case PrepaidCardIssuanceStatus::notRequired:
                if (toast) toast(S::current().cannotFindPrepaidCard());
                break;
            case PrepaidCardIssuanceStatus::processing:
                latest_ = answer;
                break;
            case PrepaidCardIssuanceStatus::completed:
                if (answer->cards.isEmpty()) {
                    if (logError)
                        logError(QStringLiteral(
                                     "Prepaid card issuance completed without cards for order ") +
                                 orderId);
                    if (toast) toast(S::current().prepaidCardIssuanceCompletedWithoutCards());
                    latest_ = answer;
                } else {
                    checking_ = false;
                    completeFromIssuance(*answer);
                    co_return;
                }
                break;
            case PrepaidCardIssuanceStatus::unknown:
                if (toast) toast(S::current().errorDefault());
                break;
        }
    }
    if (!completed_) {
        checking_ = false;
        rebuild();
    }
}

void PrepaidCardIssuanceWaitingDialog::requestContinue() {
    if (checking_ || confirmLeave_ || left_ || completed_) return;
    confirmLeave_ = true;
    rebuild();
}

void PrepaidCardIssuanceWaitingDialog::returnToWaiting() {
    if (checking_ || !confirmLeave_ || left_ || completed_) return;
    confirmLeave_ = false;
    rebuild();
}

void PrepaidCardIssuanceWaitingDialog::leaveIssuanceFlow() {
    if (checking_ || left_ || completed_) return;
    left_ = true;
    if (source_.suppress) source_.suppress(orderId_);
    cancelSubscription();
    finish(std::nullopt);
}

void PrepaidCardIssuanceWaitingDialog::handleDismissRequest() {
    if (checking_) return;
    if (confirmLeave_) returnToWaiting();
    else requestContinue();
}

void PrepaidCardIssuanceWaitingDialog::finish(std::optional<QList<Json>> cards) {
    if (onClosed) {
        auto closed = std::move(onClosed);
        onClosed = nullptr;
        closed(std::move(cards));
    }
}

void PrepaidCardIssuanceWaitingDialog::rebuild() {
    if (box_) box_->deleteLater();
    const S& s = S::current();
    QPointer<PrepaidCardIssuanceWaitingDialog> self(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* message = new QLabel(confirmLeave_ ? s.prepaidCardIssuanceLeaveMessage()
                                             : s.prepaidCardIssuanceProcessing());
    message->setWordWrap(true);
    message->setObjectName(QStringLiteral("issuanceMessage"));
    column->addWidget(message);
    if (!confirmLeave_) {
        if (const std::optional<QString> progress = progressLine()) {
            auto* line = new QLabel(*progress);
            line->setObjectName(QStringLiteral("issuanceProgress"));
            QFont font = line->font();
            font.setWeight(QFont::DemiBold);
            line->setFont(font);
            column->addWidget(line);
        }
    }
    CButtonCloseArgs firstArgs;
    firstArgs.label = confirmLeave_ ? s.returnToWaiting() : s.continuePrepaidCardIssuance();
    firstArgs.enabled = !checking_;
    const bool confirm = confirmLeave_;
    firstArgs.onTap = [self, confirm] {
        if (!self) return;
        if (confirm) self->returnToWaiting();
        else self->requestContinue();
    };
    first_ = CButton::close(firstArgs);
    CButtonArgs secondArgs;
    secondArgs.label = confirmLeave_ ? s.continueAnyway() : s.check();
    secondArgs.isLoading = checking_ && !confirmLeave_;
    secondArgs.enabled = !checking_;
    second_ = CButton::custom(
        [self, confirm] {
            if (!self) return;
            if (confirm) self->leaveIssuanceFlow();
            else runGuarded(self->checkStatus(), "prepaid card issuance check");
        },
        secondArgs);
    // Both stay off while a check runs, whatever the button kinds do with their arguments.
    first_->setEnabled(!checking_);
    second_->setEnabled(!checking_);
    CDialog::Fields fields;
    fields.title = title();
    fields.showCloseButton = false;
    fields.content = body;
    fields.actions = {first_, second_};
    box_ = new CDialog(fields);
    layout()->addWidget(box_);
}

void PrepaidCardIssuanceWaitingDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 0x8A));
}

void PrepaidCardIssuanceWaitingDialog::mousePressEvent(QMouseEvent* event) {
    // Only a tap on the dimmed background asks to leave; the box keeps its own taps.
    if (box_ && !box_->geometry().contains(event->position().toPoint())) handleDismissRequest();
    event->accept();
}

QCoro::Task<std::optional<QList<Json>>> PrepaidCardIssuanceWaitingDialog::show(QWidget* context,
                                                                               QString orderId,
                                                                               Source source) {
    Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr;
    if (!navigator) co_return std::nullopt;
    auto* dialog = new PrepaidCardIssuanceWaitingDialog(std::move(orderId), std::move(source));
    Completer<std::optional<QList<Json>>> done;
    DialogRouteOptions options;
    options.barrierDismissible = false;
    options.backDismissible = false;
    options.barrierColor = Qt::transparent;
    options.insets = EdgeInsets::all(0);
    QPointer<Route> route = navigator->openDialog(dialog, options);
    if (!route) co_return std::nullopt;
    QPointer<PrepaidCardIssuanceWaitingDialog> guard(dialog);
    const quint64 back = navigator->addBackHandler(route, [guard] {
        if (guard) guard->handleDismissRequest();
        return true;
    });
    QPointer<Navigator> nav(navigator);
    dialog->onClosed = [done, route, nav, back](std::optional<QList<Json>> cards) mutable {
        if (nav) nav->removeBackHandler(back);
        if (route && route->navigator()) route->navigator()->removeRoute(route);
        done.tryComplete(std::move(cards));
    };
    // A dialog taken down with its window answers as if left, so the caller never hangs.
    QObject::connect(dialog, &QObject::destroyed, [done]() mutable {
        done.tryComplete(std::optional<QList<Json>>());
    });
    std::optional<QList<Json>> result = co_await done.future();
    co_return result;
}
