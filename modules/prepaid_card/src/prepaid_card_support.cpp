#include "prepaid_card_support.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/shift/shift_manager.h"
#include "common/utils/local_ids.h"
#include "common/utils/number_format_utils.h"
#include "data/app_preferences.h"
#include "data/entities/shop/shop_options.h"
#include "data/pref_keys.h"
#include "domain/customer_use_case.h"
#include "domain/order_engine/create_order_helper.h"
#include "domain/order_engine/e_invoice_issue.h"
#include "domain/order_engine/order_session.h"
#include "domain/setting_use_case.h"
#include "manage_customer/manage_customer_routes.h"
#include "manage_customer/select_customer/select_customer_args.h"
#include "manage_customer/select_customer/select_customer_page.h"
#include "printing/printing/printing.h"
#include "resources/s.h"

namespace prepaid_card_support {

QList<Asset> offeredFunds(const QList<Asset>& all) {
    QList<Asset> out;
    for (const Asset& asset : all) {
        const std::int64_t type = asset.type.value_or(-1);
        if (type == 3 || type == 6 || type == 7) continue;
        out.push_back(asset);
    }
    return out;
}

std::optional<Asset> defaultFund(const QList<Asset>& funds) {
    for (const Asset& asset : funds) {
        if (asset.defaultFlg == 1) return asset;
    }
    if (funds.isEmpty()) return std::nullopt;
    return funds.front();
}

TopUpTaxSettings taxSettings(const ShopOptions& options) {
    TopUpTaxSettings tax;
    tax.map["selling_price_includes_tax"] = options.sellingPriceIncludedTax;
    tax.map["calculating_tax_according_to"] = options.typeTaxCalculation;
    tax.map["tax_percent"] = options.taxPercent.toStdString();
    tax.map["house_hold_tax"] = options.houseHoldTax;
    tax.map["not_taxable"] = options.notTaxable;
    return tax;
}

LookupFn standardLookup() {
    return [](QString code, QString userName) -> QCoro::Task<std::optional<CustomerPrepaidCards>> {
        std::optional<QString> scan;
        if (!code.isEmpty()) scan = code;
        std::optional<QString> user;
        if (!userName.isEmpty()) user = userName;
        co_return co_await ServiceLocator::instance().get<CustomerUseCase>()->getAllCustomerPrepaidCards(scan, user);
    };
}

SelectCardFn standardSelectCard() {
    return [](QList<PrepaidCard> cards) -> QCoro::Task<std::optional<PrepaidCard>> {
        QDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(S::current().selectPrepaidCard());
        auto* layout = new QVBoxLayout(&dialog);
        auto* list = new QListWidget(&dialog);
        for (const PrepaidCard& card : cards) {
            list->addItem(card.customerName + QStringLiteral(" · ") + card.scanCardId + QStringLiteral(" · ") +
                          NumberFormatUtils::format(card.cardAmountBalance));
        }
        layout->addWidget(list);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
            if (list->currentRow() < 0) {
                ViewUtils::showToastError(S::current().selectPrepaidCard());
                return;
            }
            dialog.accept();
        });
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // A tap outside does not close it: the dialog is modal.
        const int result = dialog.exec();
        if (result != QDialog::Accepted || list->currentRow() < 0) co_return std::nullopt;
        co_return cards.at(list->currentRow());
    };
}

QCoro::Task<std::optional<Customer>> selectCustomer(QWidget* context) {
    SelectCustomerArgs args;
    args.selectType = SelectCustomerType::hasPrepaidCard;
    const QVariant picked = co_await ViewUtils::openPage(
        context, QVariant::fromValue(args), [args] { return new SelectCustomerPage(args); },
        QString::fromLatin1(ManageCustomerRoutes::kSelectCustomer));
    if (!picked.canConvert<Customer>()) co_return std::nullopt;
    co_return picked.value<Customer>();
}

Order newLocalOrder() {
    OrderSession session;
    session.shopId = CommonFunc::getShopId();
    session.accountId = CommonFunc::getAccountId().value_or(0);
    if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>()) {
        session.tax = OrderTaxSettings::fromShopOptions(settings->getShopOptionsLocal());
    }
    session.now = Clock::instance().now();
    session.newLocalId = [] { return CommonFunc::randomId(); };
    session.newCodePart = [](const QString& seed) { return CommonFunc::generateRandomId(seed); };
    return CreateOrderHelper::newLocalOrder(session);
}

QString eInvoiceLookupLink(const QString& localId) {
    auto preferences = ServiceLocator::instance().getOrNull<AppPreferences>();
    const QString domain =
        preferences ? preferences->getString(QString::fromLatin1(PrefKeys::kApiDomain)).value_or(QString()) : QString();
    return OrderUtils::getEInvoiceLookupLink(localId, domain);
}

void printDirect(PrintData data) {
    Printing::i().printDirect(std::move(data));
}

void showLoading() {
    ViewUtils::showLoading();
}

void closeLoading() {
    ViewUtils::closeLoading();
}

void showToastError(const QString& message) {
    ViewUtils::showToastError(message);
}

void showToastSuccess(const QString& message) {
    ViewUtils::showToastSuccess(message);
}

void logQuietly(std::exception_ptr error) {
    LogOptions options;
    options.show = false;
    LogUtils::error(error, {}, options);
}

}  // namespace prepaid_card_support
