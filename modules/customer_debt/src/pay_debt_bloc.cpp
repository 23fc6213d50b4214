#include "customer_debt/pay_debt_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "common/bloc/bloc_concurrency.h"
#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "common/utils/local_ids.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/user/user.h"
#include "data/request_payload_extensions.h"
#include "domain/asset_use_case.h"
#include "domain/order_use_case.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"
#include "resources/s.h"
#include "services/save_order_helper.h"

namespace {

QString payDebtDate(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace

PayDebtEnvironment PayDebtEnvironment::standard() {
    PayDebtEnvironment env;
    env.loadAssets = [] {
        auto assets = ServiceLocator::instance().getOrNull<AssetUseCase>();
        return assets ? assets->getAllAssetsDB() : QList<Asset>{};
    };
    env.createTransaction = [](Json voucher) -> QCoro::Task<Json> {
        InvokeArgs args;
        args.apiType = ApiType::system;
        args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(voucher));
        const ApiResponse answer = co_await RestApiClient::instance().invoke(
            QStringLiteral("/api/syncTransaction"), RequestType::post, std::move(args));
        co_return answer.data.is_object() ? answer.data : Json();
    };
    env.refreshOrder = [](Order order) -> QCoro::Task<void> {
        ServiceLocator& locator = ServiceLocator::instance();
        Order fresh = co_await locator.get<OrderUseCase>()->getOrderDetail(order.localId);
        fresh.setSyncFlag(SyncFlag::synced);
        if (auto helper = locator.getOrNull<SaveOrderHelper>()) {
            co_await helper->saveOrder(std::move(fresh), OrderProcessingPriority::server, OrderSource::server);
        }
    };
    env.session = [] {
        PayDebtSession session;
        session.shopId = CommonFunc::getShopId().value_or(0);
        if (auto signedIn = UserManager::instance().userAs<SignedInUser>()) {
            session.accountId = signedIn->user().accountId;
            session.accountName = signedIn->user().fullName.value_or(QString());
            session.shopName = signedIn->user().shopName.value_or(QString());
        }
        session.shiftId = ShiftManager::instance().shiftId();
        session.shiftLocalId = ShiftManager::instance().shiftLocalId();
        return session;
    };
    env.now = [] { return Clock::instance().now(); };
    env.newLocalId = [] { return CommonFunc::randomId(); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.showError = [](const QString& message) { LogUtils::error(message); };
    env.showSuccess = [](const QString& message) { ViewUtils::showToastSuccess(message); };
    return env;
}

PayDebtBloc::PayDebtBloc(PayDebtArgs args, PayDebtEnvironment env, QObject* parent)
    : Bloc<PayDebtState>(PayDebtState{}, parent), args_(std::move(args)), env_(std::move(env)) {
    on<Event::OnInitPayDebt>(&PayDebtBloc::onInit);
    on<Event::OnChangeAsset>([this](const Event::OnChangeAsset& e, Emit& emitter) {
        PayDebtState next = state();
        next.selectedAsset = e.asset;
        emitter(next);
    });
    on<Event::OnChangeAccoutingFlag>([this](const Event::OnChangeAccoutingFlag&, Emit& emitter) {
        PayDebtState next = state();
        next.isAccounting = !next.isAccounting;
        emitter(next);
    });
    on<Event::OnChangePrintFlag>([this](const Event::OnChangePrintFlag&, Emit& emitter) {
        PayDebtState next = state();
        next.isPrinting = !next.isPrinting;
        emitter(next);
        if (env_.showSuccess) {
            env_.showSuccess(next.isPrinting ? S::current().printDebtReceiptOn()
                                             : S::current().printDebtReceiptOff());
        }
    });
    on<Event::OnChangeDatePayDebt>([this](const Event::OnChangeDatePayDebt& e, Emit& emitter) {
        PayDebtState next = state();
        next.datePayDebt = e.date;
        emitter(next);
    });
    // A second tap while a payment runs is dropped, not queued behind it.
    on<Event::PayDebt>(&PayDebtBloc::onPayDebt, BlocConcurrency::droppable());
}

PayDebtBloc::~PayDebtBloc() = default;

QString PayDebtBloc::initialAmountText() const {
    if (!args_.order) return QStringLiteral("0");
    return NumberFormatUtils::format(args_.debtAmount.value_or(0),
                                     NumberFormatOptions{.isCurrency = false, .isReduce = false, .showUnit = false});
}

double PayDebtBloc::boundedAmount(const QString& text) const {
    const double typed = NumberFormatUtils::parseDouble(text).value_or(0);
    if (!std::isfinite(typed)) return 0;
    return std::clamp(typed, 0.0, std::max(0.0, args_.debtAmount.value_or(0)));
}

Json PayDebtBloc::voucher(double amount, const QString& note, const QDateTime& now) const {
    const PayDebtState& s = state();
    const PayDebtSession session = env_.session ? env_.session() : PayDebtSession{};
    const QDateTime paidOn = s.datePayDebt.value_or(now);
    Json v = Json::object();
    v["id"] = voucherId_.toStdString();
    v["shop_id"] = session.shopId;
    v["amount"] = amount;
    v["total"] = amount;
    v["input_amount"] = amount;
    v["asset_id"] = s.selectedAsset ? s.selectedAsset->assetId : 0;
    v["asset_name"] = s.selectedAsset ? s.selectedAsset->name.toStdString() : std::string();
    v["type"] = 1;
    v["sub_type"] = 2;
    v["category"] = 2;
    v["update_local"] = payDebtDate(now).toStdString();
    v["regdate_local"] = payDebtDate(now).toStdString();
    v["receive_date"] = payDebtDate(paidOn).toStdString();
    v["whowith_id"] = args_.customerId ? Json(*args_.customerId) : Json();
    v["whowith_name"] = args_.customerName ? Json(args_.customerName->toStdString()) : Json();
    v["whowith_type"] = 1;
    v["note"] = note.toStdString();
    v["code"] = "";
    v["create_accounting_flg"] = s.isAccounting ? 1 : 0;
    v["receive_shop_id"] = session.shopId;
    v["receive_shop_name"] = session.shopName.toStdString();
    v["accounting_date"] = payDebtDate(paidOn).toStdString();
    if (args_.order) {
        const Order& o = *args_.order;
        const Json reference = {{"date", now.toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
                                {"customer_id", o.customerId ? Json(*o.customerId) : Json()},
                                {"customer_name", o.customerName ? Json(o.customerName->toStdString()) : Json()},
                                {"order_id", o.localId.toStdString()},
                                {"order_code", o.code ? Json(o.code->toStdString()) : Json()},
                                {"order_grand_total", o.grandTotal},
                                {"order_paid", o.paidTotal},
                                {"total", amount},
                                {"source_type", 1}};
        v["transaction_refer_ids"] = Json::array({reference}).dump();
    } else {
        v["transaction_refer_ids"] = nullptr;
    }
    v["soure_type"] = 2;
    v["status"] = 1;
    v["auto_debt_collection_flg"] = 1;
    v["account_id"] = session.accountId;
    v["account_name"] = session.accountName.toStdString();
    v["shift_id"] = session.shiftId ? Json(*session.shiftId) : Json();
    v["shift_local_id"] = session.shiftLocalId ? Json(*session.shiftLocalId) : Json();
    if (args_.order) v["debt_type"] = "order";
    return v;
}

void PayDebtBloc::onInit(const Event::OnInitPayDebt&, Emit& emitter) {
    PayDebtState next = state();
    next.assets = env_.loadAssets ? env_.loadAssets() : QList<Asset>{};
    if (!next.assets.isEmpty()) next.selectedAsset = next.assets.front();
    next.isInit = false;
    emitter(next);
}

QCoro::Task<void> PayDebtBloc::onPayDebt(const Event::PayDebt& event, Emit& emitter) {
    if (state().paid || state().isPaying) co_return;
    const double amount = boundedAmount(event.amountText);
    if (!(amount > 0)) {
        if (env_.showError) env_.showError(S::current().pleaseEnterPaymentAmount());
        co_return;
    }
    // Money received goes into a fund; a voucher without one leaves the cash book off by the
    // amount.
    if (!state().selectedAsset) {
        if (env_.showError) env_.showError(QStringLiteral("Vui lòng chọn ví nhận tiền"));
        co_return;
    }
    PayDebtState paying = state();
    paying.isPaying = true;
    emitter(paying);
    if (env_.showLoading) env_.showLoading();
    QPointer<PayDebtBloc> self(this);
    // One id per page: a repeat after a failed request is the same voucher to the server.
    if (voucherId_.isEmpty()) voucherId_ = env_.newLocalId ? env_.newLocalId() : QString();
    const QDateTime now = env_.now ? env_.now() : QDateTime::currentDateTime();
    const Json sent = voucher(amount, event.note, now);
    Json created;
    try {
        created = co_await env_.createTransaction(sent);
    } catch (const std::exception& error) {
        if (!self) co_return;
        if (env_.showError) env_.showError(QString::fromUtf8(error.what()));
        PayDebtState failed = state();
        failed.isPaying = false;
        emitter(failed);
        if (env_.closeLoading) env_.closeLoading();
        co_return;
    }
    if (!self) co_return;
    // From here the payment is made, whatever happens next.
    PayDebtState done = state();
    done.paid = true;
    done.isPaying = false;
    emitter(done);
    if (args_.order && env_.refreshOrder) {
        try {
            co_await env_.refreshOrder(*args_.order);
        } catch (const std::exception& error) {
            // The order refreshes at its next sync; the payment stands.
            if (self && env_.showError) env_.showError(QString::fromUtf8(error.what()));
        }
        if (!self) co_return;
    }
    if (env_.showSuccess) env_.showSuccess(S::current().payDebtSuccess());
    if (state().isPrinting && env_.printReceipt) {
        // An unreadable answer still prints what was sent.
        env_.printReceipt(created.is_object() && !created.empty() ? created : sent, amount);
    }
    if (event.onSuccess) event.onSuccess();
    if (self && env_.closeLoading) env_.closeLoading();
}
