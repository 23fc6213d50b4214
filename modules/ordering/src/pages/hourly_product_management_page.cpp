#include "ordering/pages/hourly_product_management_page.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

#include "common/clock.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/enums/permission.h"
#include "common/models/num_config.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "common/utils/number_format_utils.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/unit_use_case.h"
#include "ordering/dialogs/edit_time_dialog.h"
#include "resources/s.h"

namespace {

constexpr const char* kHourlyGreen = "#2E7D32";
constexpr const char* kHourlyBlue = "#1E88E5";
constexpr const char* kHourlyGrey = "#757575";

QLabel* hourlyLabel(const QString& text, const char* name, const QString& css = {}) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);  // a phone-wide page must not scroll sideways for the notes
    if (!css.isEmpty()) label->setStyleSheet(css);
    return label;
}

QString hourlyMoney(double value) { return NumberFormatUtils::format(value); }

}  // namespace

HourlyPageEnvironment HourlyPageEnvironment::standard() {
    HourlyPageEnvironment env;
    env.ui = SidePageUi::standard();
    env.price = [](OrderItem& line) {
        OrderMoneyContext context;
        context.numConfig = NumConfig::current();
        context.now = Clock::instance().now();
        context.unitById = [](std::int64_t unitId) -> std::optional<Unit> {
            auto units = ServiceLocator::instance().getOrNull<UnitUseCase>();
            return units ? units->loadUnit(unitId) : std::nullopt;
        };
        return TimeServiceCalculate::breakdownAndCalculateTotalPrice(line, context);
    };
    // A corrected time changes what the customer pays, as a typed price does.
    env.mayAdjustTime = [] { return PermissionExt::checkAndNoti(Permission::changeProductSellingPrice); };
    env.editTime = [](QWidget* page, const TimeSession& session,
                      std::function<void(const TimeSession&)> onConfirm) {
        QPointer<QWidget> guard(page);
        ViewUtils::showOverlayDialog(
            [session, onConfirm](std::function<void()> close) -> QWidget* {
                EditTimeDialog::Args args;
                args.session = session;
                args.onConfirm = onConfirm;
                args.close = std::move(close);
                args.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
                return new EditTimeDialog(std::move(args));
            },
            guard);
    };
    return env;
}

HourlyProductManagementPage::HourlyProductManagementPage(HourlyProductManagementPageArgs args,
                                                         HourlyPageEnvironment env, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), env_(std::move(env)) {
    setObjectName(QStringLiteral("HourlyProductManagementPage"));
    editor_ = std::make_unique<HourlySessionEditor>(args_.orderItem, env_.price, Clock::instance().now());
    timer_ = Clock::instance().createTimer(this);
    timer_->setInterval(kRefreshInterval);
    connect(timer_.get(), &ClockTimer::timeout, this, [this] {
        // Each tick reads the session anew: a pause since the last one ends the updates.
        if (!editor_->refresh()) {
            stopAutoUpdate();
            return;
        }
        render();
    });

    const S s = S::current();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* statusCard = new QFrame;
    statusCard->setObjectName(QStringLiteral("statusCard"));
    statusCard->setStyleSheet(QStringLiteral("#statusCard{background:white;border-radius:8px;}"));
    auto* statusRow = new QHBoxLayout(statusCard);
    statusRow->addWidget(hourlyLabel(s.status() + QLatin1Char(':'), "statusCaption"));
    statusValue_ = hourlyLabel(QString(), "statusValue");
    statusRow->addWidget(statusValue_, 1);
    QPointer<HourlyProductManagementPage> self(this);
    CButtonArgs pauseArgs;
    pauseArgs.label = s.paused();
    pauseArgs.backgroundColor = QColor(QString::fromLatin1(kHourlyBlue));
    pause_ = CButton::custom([self] { if (self) runGuarded(self->pauseService(), "HourlyProductManagementPage.pause"); }, pauseArgs);
    pause_->setObjectName(QStringLiteral("pauseButton"));
    CButtonArgs resumeArgs;
    resumeArgs.label = s.resume();
    resumeArgs.backgroundColor = QColor(QString::fromLatin1(kHourlyGreen));
    resume_ = CButton::custom([self] { if (self) runGuarded(self->startService(), "HourlyProductManagementPage.resume"); }, resumeArgs);
    resume_->setObjectName(QStringLiteral("resumeButton"));
    statusRow->addWidget(pause_);
    statusRow->addWidget(resume_);
    column->addWidget(statusCard);

    column->addWidget(hourlyLabel(s.provisional(), "provisionalTitle", QStringLiteral("font-weight:600;")));
    auto* breakdownCard = new QFrame;
    breakdownCard->setObjectName(QStringLiteral("breakdownCard"));
    breakdownCard->setStyleSheet(QStringLiteral("#breakdownCard{background:white;border-radius:8px;}"));
    rows_ = new QVBoxLayout(breakdownCard);
    column->addWidget(breakdownCard);

    note_ = new QLineEdit;
    note_->setObjectName(QStringLiteral("noteField"));
    note_->setPlaceholderText(s.writeNoteHere());
    note_->setText(args_.orderItem.noteProduct.value_or(QString()));
    connect(note_, &QLineEdit::textChanged, this, [this](const QString& text) { editor_->setNote(text); });
    column->addWidget(hourlyLabel(s.note(), "noteCaption"));
    column->addWidget(note_);
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);

    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(scroll, 1);
    CButton* confirmButton = CButton::confirm([self] { if (self) self->confirm(); });
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(confirmButton, 1);
    pageColumn->addLayout(bottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = page,
                                     .appBar = new CAppBar({.title = args_.orderItem.productName}),
                                     .backgroundColor = QColor(QStringLiteral("#F5F5F5"))}));
    render();
    startAutoUpdate();
}

HourlyProductManagementPage::~HourlyProductManagementPage() = default;

bool HourlyProductManagementPage::timerActive() const { return timer_->isActive(); }

void HourlyProductManagementPage::startAutoUpdate() {
    if (!editor_->isRunning()) return;
    timer_->start();
}

void HourlyProductManagementPage::stopAutoUpdate() { timer_->stop(); }

QCoro::Task<void> HourlyProductManagementPage::pauseService() {
    if (!editor_->canPause()) co_return;
    QPointer<HourlyProductManagementPage> self(this);
    const S s = S::current();
    const bool yes = env_.ui.confirm ? co_await env_.ui.confirm(this, s.confirm(), s.confirmPauseTimeService(), s.confirm())
                                     : false;
    if (!self || !yes) co_return;
    // A second dialog of a double tap finds the session already ended.
    const std::optional<OrderItem> saved = editor_->pause(Clock::instance().now());
    stopAutoUpdate();
    if (saved && args_.onSave) args_.onSave(*saved);
    render();
}

QCoro::Task<void> HourlyProductManagementPage::startService() {
    if (!editor_->info()) co_return;
    const QDateTime pressedAt = Clock::instance().now();
    QPointer<HourlyProductManagementPage> self(this);
    const S s = S::current();
    const bool yes = env_.ui.confirm ? co_await env_.ui.confirm(this, s.confirm(), s.confirmContinueHourlyService(), s.confirm())
                                     : false;
    if (!self || !yes) co_return;
    const std::optional<OrderItem> saved = editor_->resume(pressedAt);
    if (!saved) co_return;
    if (args_.onSave) args_.onSave(*saved);
    startAutoUpdate();
    render();
}

void HourlyProductManagementPage::adjustTime() {
    const auto& info = editor_->info();
    if (!info) {
        env_.ui.toastError(S::current().timeServiceInfoNotFound());
        return;
    }
    if (!info->session) return;
    if (env_.mayAdjustTime && !env_.mayAdjustTime()) return;
    if (!env_.editTime) return;
    QPointer<HourlyProductManagementPage> self(this);
    env_.editTime(this, *info->session, [self](const TimeSession& session) {
        if (self) self->applyAdjustment(session);
    });
}

void HourlyProductManagementPage::applyAdjustment(const TimeSession& session) {
    // The dialog may outlive a change of permission; the handler checks again.
    if (env_.mayAdjustTime && !env_.mayAdjustTime()) return;
    try {
        editor_->adjust(session);
        if (session.end) stopAutoUpdate();
    } catch (const std::exception& error) {
        env_.ui.toastError(S::current().calculationError() + QStringLiteral(": ") +
                           QString::fromUtf8(error.what()));
    } catch (...) {
        env_.ui.toastError(S::current().calculationError());
    }
    render();
}

void HourlyProductManagementPage::confirm() {
    const OrderItem line = editor_->item();
    const auto onConfirm = args_.onConfirm;
    stopAutoUpdate();
    if (onConfirm) onConfirm(line);
    if (env_.ui.close) env_.ui.close(this);
}

void HourlyProductManagementPage::render() {
    const S s = S::current();
    const bool running = editor_->isRunning();
    statusValue_->setText(running ? s.running() : s.paused());
    statusValue_->setStyleSheet(QStringLiteral("color:%1;font-weight:600;")
                                    .arg(QString::fromLatin1(running ? kHourlyGreen : kHourlyBlue)));
    pause_->setVisible(running);
    resume_->setVisible(!running);

    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const HourlyPriceBreakdownResult& result = editor_->result();
    const QString unitName = args_.orderItem.unitName.value_or(QString());
    for (const HourlyDisplayRow& row : editor_->displayRows()) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("breakdownRow"));
        auto* grid = new QHBoxLayout(line);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        texts->addWidget(hourlyLabel(HourlySessionEditor::rowTimeText(row.startTime, row) +
                                         QStringLiteral(" - ") +
                                         HourlySessionEditor::rowTimeText(row.endTime, row) +
                                         QStringLiteral(" = ") +
                                         HourlySessionEditor::durationText(row.minutes),
                                     "rowTimes"));
        QString rate = row.name + QStringLiteral(" - ") + hourlyMoney(row.rate);
        if (!row.isOpenDoorPrice) rate += QStringLiteral(" /") + unitName;
        texts->addWidget(hourlyLabel(rate, "rowRate", QStringLiteral("color:%1;").arg(QString::fromLatin1(kHourlyGrey))));
        grid->addLayout(texts, 1);
        grid->addWidget(hourlyLabel(hourlyMoney(row.amount), "rowAmount"));
        rows_->addWidget(line);
    }
    if (!result.breakdown.empty()) {
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        rows_->addWidget(divider);
    }
    auto* total = new QWidget;
    auto* totalRow = new QHBoxLayout(total);
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalRow->addWidget(hourlyLabel(s.totalPrice() + QStringLiteral(": ") +
                                        HourlySessionEditor::durationText(result.billedMinutes),
                                    "totalCaption", QStringLiteral("font-weight:600;")),
                        1);
    totalRow->addWidget(hourlyLabel(hourlyMoney(result.totalPrice), "totalPrice", QStringLiteral("font-weight:600;")));
    rows_->addWidget(total);
    const QString grey = QStringLiteral("color:%1;").arg(QString::fromLatin1(kHourlyGrey));
    if (result.usedMinutes != result.billedMinutes)
        rows_->addWidget(hourlyLabel(s.actualUsage(HourlySessionEditor::durationText(result.usedMinutes)),
                                     "actualUsage", grey));
    const auto& info = editor_->info();
    if (info && info->billingBlockTime > 0)
        rows_->addWidget(hourlyLabel(s.roundedUsageNotice(info->billingBlockTime), "roundedNotice",
                                     grey + QStringLiteral("font-style:italic;")));
    QPointer<HourlyProductManagementPage> self(this);
    CButtonArgs adjustArgs;
    adjustArgs.label = s.adjustTime();
    adjustArgs.backgroundColor = QColor(Qt::transparent);
    adjustArgs.labelColor = QColor(QString::fromLatin1(kHourlyBlue));
    adjustArgs.shrink = true;
    CButton* adjust = CButton::custom([self] { if (self) self->adjustTime(); }, adjustArgs);
    adjust->setObjectName(QStringLiteral("adjustTimeButton"));
    auto* adjustRow = new QHBoxLayout;
    adjustRow->addStretch(1);
    adjustRow->addWidget(adjust);
    auto* adjustHolder = new QWidget;
    adjustHolder->setLayout(adjustRow);
    rows_->addWidget(adjustHolder);
}
