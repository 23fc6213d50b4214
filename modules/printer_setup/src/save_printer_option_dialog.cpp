#include "printer_setup/save_printer_option_dialog.h"

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/utils/text_ref.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* scopeCard(const QString& title, const QString& description) {
    auto* card = new QPushButton(title + "\n" + description);
    card->setCheckable(true);
    card->setMinimumHeight(64);
    card->setStyleSheet(QStringLiteral(
        "QPushButton{text-align:left;padding:10px;border:1px solid #DDD;border-radius:8px;}"
        "QPushButton:checked{border:2px solid #FC732B;background:#FFF3EC;}"));
    return card;
}
}  // namespace

SavePrinterOptionDialog::SavePrinterOptionDialog(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(Texts::text({"selectPrinterSettingScope", "Chọn phạm vi áp dụng"}));
    title->setStyleSheet(QStringLiteral("font-weight:bold;font-size:18px;"));
    layout->addWidget(title);
    layout->addWidget(new QLabel(
        Texts::text({"selectPrinterSettingScopeDescription", "Bạn muốn áp dụng thiết lập này cho:"})));
    account_ = scopeCard(Texts::text({"currentAccountOption", "Tài khoản hiện tại"}),
                         Texts::text({"currentAccountOptionDescription", "Chỉ áp dụng khi đăng nhập bằng tài khoản này"}));
    shop_ = scopeCard(Texts::text({"allShopAccountsOption", "Tất cả tài khoản của cửa hàng"}),
                      Texts::text({"allShopAccountsOptionDescription", "Áp dụng cho mọi tài khoản thuộc cửa hàng"}));
    layout->addWidget(account_);
    layout->addWidget(shop_);
    connect(account_, &QPushButton::clicked, this, [this] { choose(PrinterSource::account); });
    connect(shop_, &QPushButton::clicked, this, [this] { choose(PrinterSource::shop); });
    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(Texts::text({"close", "Đóng"}));
    confirm_ = new QPushButton(Texts::text({"confirm", "Xác nhận"}));
    confirm_->setEnabled(false);
    buttons->addWidget(close);
    buttons->addWidget(confirm_);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::maybeOf(this)) navigator->pop();
    });
    connect(confirm_, &QPushButton::clicked, this, [this] {
        if (!chosen_) return;
        if (Navigator* navigator = Navigator::maybeOf(this)) navigator->pop(QVariant(int(*chosen_)));
    });
}

void SavePrinterOptionDialog::choose(PrinterSource source) {
    chosen_ = source;
    account_->setChecked(source == PrinterSource::account);
    shop_->setChecked(source == PrinterSource::shop);
    confirm_->setEnabled(true);
}

bool SavePrinterOptionDialog::canConfirm() const {
    return confirm_->isEnabled();
}

QCoro::Task<std::optional<PrinterSource>> SavePrinterOptionDialog::show(QWidget* context) {
    const QVariant result = co_await ViewUtils::openPageAsDialog(context, new SavePrinterOptionDialog);
    if (result.typeId() != QMetaType::Int) co_return std::nullopt;
    co_return PrinterSource(result.toInt());
}
