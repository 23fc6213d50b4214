#include "shifts/discrepancy_reason_page.h"

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/numbers/counter.h"
#include "common/di/service_locator.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/shop/shop_options_ext.h"
#include "domain/setting_use_case.h"
#include "resources/s.h"
#include "shift_page_kit.h"
#include "shifts/shift_page_args.h"
#include "shifts/shifts_routes.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>

using namespace ShiftPageKit;

DiscrepancyReasonPage::DiscrepancyReasonPage(
    QList<DiscrepancyReasonDto> reasons,
    std::function<void(QList<DiscrepancyReasonDto>)> onReasonsChanged,
    std::function<void(QString)> onConfirm, QWidget* parent)
    : QWidget(parent),
      reasons_(std::move(reasons)),
      onReasonsChanged_(std::move(onReasonsChanged)),
      onConfirm_(std::move(onConfirm)) {
    const S s = S::current();
    QVBoxLayout* column = scaffold(this, s.differenceReason(), &rows_);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(button(QStringLiteral("+"), [this] { openSettings(true); }));
    actions->addWidget(button(s.edit(), [this] { openSettings(false); }));
    column->insertLayout(column->count() - 1, actions);
    column->addWidget(button(s.confirm(), [this] { confirm(); }));
    render();
}

void DiscrepancyReasonPage::render() {
    const S s = S::current();
    clearColumn(rows_);
    if (reasons_.isEmpty()) {
        auto* empty = new QLabel(s.noData());
        empty->setAlignment(Qt::AlignCenter);
        rows_->addWidget(empty);
        return;
    }
    auto* header = new QHBoxLayout;
    header->addWidget(sectionHeader(s.reason()));
    header->addStretch();
    auto* quantityTitle = sectionHeader(s.quantity().toUpper());
    quantityTitle->setFixedWidth(110);
    quantityTitle->setAlignment(Qt::AlignCenter);
    header->addWidget(quantityTitle);
    rows_->addLayout(header);
    for (const DiscrepancyReasonDto& reason : reasons_) {
        auto* row = new QHBoxLayout;
        auto* tick = new QCheckBox(reason.name);
        tick->setChecked(reason.isSelected);
        const QString id = reason.localId;
        connect(tick, &QCheckBox::toggled, this, [this, id](bool on) { setSelected(id, on); });
        row->addWidget(tick, 1);
        if (reason.haveQuantity) {
            const auto typed = NumberFormatUtils::parseDouble(quantities_.value(id));
            row->addWidget(Counter::make(
                [this, id](double value, CounterType) { setQuantity(id, value); }, typed.value_or(0)));
        }
        rows_->addLayout(row);
    }
    rows_->addStretch();
}

void DiscrepancyReasonPage::setSelected(const QString& localId, bool selected) {
    for (DiscrepancyReasonDto& reason : reasons_) {
        if (reason.localId == localId) reason = reason.copyWith(selected);
    }
}

void DiscrepancyReasonPage::setQuantity(const QString& localId, double quantity) {
    quantities_[localId] =
        NumberFormatUtils::format(quantity, {.isCurrency = false, .isReduce = false, .showUnit = false});
    QMetaObject::invokeMethod(this, [this] { render(); }, Qt::QueuedConnection);
}

void DiscrepancyReasonPage::confirm() {
    const auto note = DiscrepancyReasonDto::composeNote(reasons_, quantities_);
    if (!note) {
        ViewUtils::showToastError(S::current().noReasonSelected());
        return;
    }
    if (onConfirm_) onConfirm_(*note);
    if (Navigator* navigator = Navigator::maybeOf(this)) navigator->pop();
}

QCoro::Task<void> DiscrepancyReasonPage::openSettings(bool add) {
    QPointer<DiscrepancyReasonPage> self(this);
    Navigator* navigator = Navigator::maybeOf(this);
    if (!navigator) co_return;
    ReasonSettingArgs args;
    if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>()) {
        const ShopOptions options = settings->getShopOptionsLocal();
        args.reasons = ShopOptionsExt::listReason(options);
    }
    args.pageType = add ? ReasonSettingPageType::add : ReasonSettingPageType::edit;
    const QVariant answer = co_await navigator->pushNamed(
        QString::fromLatin1(ShiftSettingRoutes::kReasonSetting), QVariant::fromValue(args));
    if (!self || !answer.canConvert<ReasonSettingResult>()) co_return;
    const QList<Json> maps = answer.value<ReasonSettingResult>().reasons;
    if (self->onReasonsChanged_) self->onReasonsChanged_(DiscrepancyReasonDto::listFromMaps(maps));
}

QCoro::Task<void> DiscrepancyReasonPage::show(
    QWidget* context, QList<DiscrepancyReasonDto> reasons,
    std::function<void(QList<DiscrepancyReasonDto>)> onReasonsChanged,
    std::function<void(QString)> onConfirm) {
    Navigator* navigator = Navigator::maybeOf(context);
    if (!navigator) co_return;
    co_await navigator->push(new DiscrepancyReasonPage(std::move(reasons), std::move(onReasonsChanged),
                                                       std::move(onConfirm)));
}
