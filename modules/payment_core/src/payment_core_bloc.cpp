#include "payment_core/payment_core_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/bloc/bloc_concurrency.h"
#include "common/clock.h"
#include "draftor/draft_mixin.h"
#include "payment_core/payment_callback_matcher.h"
#include "payment_core/payment_provider.h"
#include "resources/s.h"

namespace {

// Whole minutes after which a recovered QR counts as expired.
constexpr qint64 kPaymentCoreTimeoutMinutes = 5;

QString paymentCoreNowText() {
    return Clock::instance().now().toString(Qt::ISODateWithMs);
}

QString paymentCoreCardCode(const Json& card) {
    return card.is_object() ? QString::fromStdString(card.value("scan_card_id", std::string()))
                            : QString();
}

double paymentCoreBalance(const Json& card) {
    const auto it = card.find("card_amount_balance");
    if (it == card.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return QString::fromStdString(it->get<std::string>()).toDouble();
    return 0;
}

}  // namespace

PaymentCoreBloc::PaymentCoreBloc(PaymentCoreEnvironment env, Order order, Asset fund,
                                 double amount, QObject* parent)
    : Bloc<PaymentCoreState>(
          [amount] {
              PaymentCoreState s;
              s.amount = amount;
              return s;
          }(),
          parent),
      env_(std::move(env)),
      order_(std::move(order)),
      fund_(std::move(fund)),
      drafts_(std::make_unique<DraftMixin>(QString::fromLatin1(kDraftOwner), std::function<bool()>{},
                                           [this](std::exception_ptr e) {
                                               try {
                                                   std::rethrow_exception(e);
                                               } catch (const std::exception& x) {
                                                   log(QStringLiteral("payment draft: %1").arg(x.what()));
                                               } catch (...) {
                                               }
                                           },
                                           env_.draftBox)) {
    on<PaymentCorePageInitiated>(&PaymentCoreBloc::onInitiated, BlocConcurrency::concurrent());
    on<OnScanned>(&PaymentCoreBloc::onScanned, BlocConcurrency::droppable());
    on<OnCheckPaymentStatus>(&PaymentCoreBloc::onCheckStatus, BlocConcurrency::concurrent());
    on<OnPaymentCallback>(&PaymentCoreBloc::onCallback, BlocConcurrency::concurrent());
    on<OnPrint>(&PaymentCoreBloc::onPrint, BlocConcurrency::concurrent());
    on<OnPaymentTimeout>(
        [this](const OnPaymentTimeout&, E& emitter) {
            PaymentCoreState s = state();
            s.isTimeout = true;
            emitter(s);
        },
        BlocConcurrency::concurrent());
    on<OnChangeOrderCardMode>(
        [this](const OnChangeOrderCardMode&, E& emitter) {
            PaymentCoreState s = state();
            s.orderMode = !s.orderMode;
            emitter(s);
        },
        BlocConcurrency::concurrent());
    on<OnScannedTreatment>(&PaymentCoreBloc::onScannedTreatment, BlocConcurrency::droppable());
    on<OnSelectCard>(&PaymentCoreBloc::onSelectCard, BlocConcurrency::concurrent());
}

PaymentCoreBloc::~PaymentCoreBloc() = default;

void PaymentCoreBloc::toastError(const QString& text) const {
    if (env_.showToastError) env_.showToastError(text);
}

void PaymentCoreBloc::log(const QString& text) const {
    if (env_.log) env_.log(text);
}

void PaymentCoreBloc::loading(bool on) const {
    if (on && env_.showLoading) env_.showLoading();
    if (!on && env_.closeLoading) env_.closeLoading();
}

bool PaymentCoreBloc::claimConfirmation() {
    if (confirmed_) return false;
    confirmed_ = true;
    return true;
}

void PaymentCoreBloc::deliverOnce(const PaymentSuccessCallback& onSuccess, const QString& transactionId) {
    if (!claimConfirmation()) return;
    if (onSuccess) onSuccess(transactionId);
}

void PaymentCoreBloc::finish() {
    drafts_->clearDraft();
}

Json PaymentCoreBloc::displayQr(const PaymentCoreState& s, bool withBank) const {
    Json qr = Json::object();
    qr["qrData"] = s.qrData.toStdString();
    qr["amount"] = s.amount;
    qr["orderCode"] = order_.codeLocal.value_or(QString()).toStdString();
    qr["qrPayment"] = false;
    const bool vietqr = withBank && s.param && s.param->is("VietQrParam");
    qr["useCountdown"] = !vietqr;
    if (vietqr) {
        qr["bankName"] = s.param->text("acqName").toStdString();
        qr["accountName"] = s.param->text("accountName").toStdString();
        qr["accountNumber"] = s.param->text("accountNo").toStdString();
    }
    return qr;
}

QCoro::Task<void> PaymentCoreBloc::onInitiated(const PaymentCorePageInitiated& event, E& emitter) {
    if (event.isRecovery) {
        co_await onRecovery(event, emitter);
        co_return;
    }
    QPointer<PaymentCoreBloc> self(this);
    auto fail = [&](const QString& message) {
        PaymentCoreState s = state();
        s.isLoading = false;
        s.isTimeout = false;
        s.screenState = PaymentScreenState::failure;
        s.msg = message;
        emitter(s);
    };
    try {
        if (event.provider) {
            PaymentCoreState s = state();
            s.paymentProvider = event.provider;
            s.title = event.provider->getName();
            s.isQuickPay = event.provider->quickPayMode();
            emitter(s);
        }
        const std::shared_ptr<PaymentProvider> provider = state().paymentProvider;
        if (!provider) {
            PaymentCoreState s = state();
            s.screenState = PaymentScreenState::failure;
            s.msg = QStringLiteral("Payment provider not initialized");
            emitter(s);
            co_return;
        }
        if (state().isQuickPay) {
            PaymentCoreState s = state();
            s.isLoading = false;
            s.isTimeout = false;
            emitter(s);
            co_return;
        }
        // A new transaction is a new payment: its confirmation may come again.
        confirmed_ = false;
        std::optional<PaymentParam> param = provider->getParam(order_, state().amount);
        if (!param) {
            fail(S::current().invalidIntegrationInfo());
            co_return;
        }
        const PaymentResult result = co_await provider->processPayment(*param);
        if (!self || isClosed()) co_return;
        if (!result.isSuccess) {
            fail(result.message.value_or(QString()).isEmpty() ? S::current().createOrderFailed()
                                                                 : *result.message);
            co_return;
        }
        if (!param->is("VietQrParam") && !param->is("TingeeParam") && !param->is("BidvParam") &&
            env_.createTransactionPush) {
            QString token;
            if (env_.pushToken) token = co_await env_.pushToken();
            if (!self || isClosed()) co_return;
            Json push = Json::object();
            push["order_local_id"] = order_.localId.toStdString();
            push["order"] = order_.toTransactionJson().toStdString();
            push["e_wallet_type"] = result.eWalletType;
            push["app_trans_id"] = result.appTransId.toStdString();
            push["push_id"] = token.toStdString();
            if (param->is("NinePayParam") || param->is("NinePayPosParam")) push["asset_id"] = fund_.assetId;
            // Not awaited: a failed report only means the callback will not come, and the
            // status check still confirms.
            [](QCoro::Task<void> report, std::function<void(const QString&)> logLine) -> QCoro::Task<void> {
                try {
                    co_await std::move(report);
                } catch (const std::exception& e) {
                    if (logLine) logLine(QStringLiteral("transaction push: %1").arg(e.what()));
                }
            }(env_.createTransactionPush(push), env_.log);
        }
        const std::optional<QString> requestId = result.paymentRequestId;
        if (param->is("VnpayPosParam") && requestId) param->set("paymentRequestId", *requestId);
        if (param->is("EximbankParam") && requestId) param->set("tokenCode", *requestId);
        if ((param->is("NinePayParam") || param->is("NinePayPosParam")) && requestId) {
            param->set("paymentNo", *requestId);
        }
        if (param->is("TingeeParam") || param->is("BidvParam")) param->set("billId", result.appTransId);

        PaymentCoreState s = state();
        s.isLoading = false;
        s.isTimeout = false;
        s.qrData = result.qrData;
        s.param = param;
        s.createdAt = paymentCoreNowText();
        s.screenState = PaymentScreenState::success;
        s.msg.clear();
        if (!result.qrData.isEmpty() && env_.showQrOnDisplay) env_.showQrOnDisplay(displayQr(s, true));
        emitter(s);
        savePaymentDraft();
    } catch (const std::exception& e) {
        log(QStringLiteral("payment start: %1").arg(e.what()));
        if (self) fail(QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> PaymentCoreBloc::onRecovery(const PaymentCorePageInitiated& event, E& emitter) {
    QPointer<PaymentCoreBloc> self(this);
    const std::optional<PaymentCoreState> restored =
        drafts_->reopenDraft<PaymentCoreState>([this](const DraftMixin::DraftMap& map) {
            return draftExtractor(map);
        });
    if (!restored) {
        PaymentCoreState s = state();
        s.screenState = PaymentScreenState::failure;
        s.msg = QStringLiteral("Payment not found or expired");
        emitter(s);
        co_return;
    }
    try {
        PaymentCoreState s = *restored;
        s.isLoading = true;
        s.msg = QStringLiteral("Recovering payment...");
        emitter(s);
        if (!event.provider) {
            s.screenState = PaymentScreenState::failure;
            s.msg = QStringLiteral("Payment provider not found");
            emitter(s);
            co_return;
        }
        s.isLoading = false;
        s.paymentProvider = event.provider;
        s.title = event.provider->getName();
        s.screenState = PaymentScreenState::success;
        s.msg = QStringLiteral("Payment recovered. Checking status...");
        emitter(s);
        if (!s.qrData.isEmpty() && env_.showQrOnDisplay) env_.showQrOnDisplay(displayQr(s, false));

        CheckPaymentResult check = CheckPaymentResult::failure();
        if (s.param) {
            loading(true);
            try {
                check = co_await event.provider->checkPaymentStatus(*s.param);
            } catch (const std::exception& e) {
                log(QStringLiteral("payment recovery check: %1").arg(e.what()));
            }
            loading(false);
            if (!self || isClosed()) co_return;
        }
        if (check.isSuccess) {
            PaymentCoreState paid = state();
            paid.screenState = PaymentScreenState::success;
            paid.msg = QStringLiteral("Payment successful!");
            emitter(paid);
            finish();
            deliverOnce(event.onSuccess, check.transactionId);
            co_return;
        }
        const QDateTime created = QDateTime::fromString(s.createdAt.value_or(QString()), Qt::ISODateWithMs);
        if (!created.isValid()) throw std::runtime_error("the draft has no creation time");
        const qint64 elapsedMinutes = created.msecsTo(Clock::instance().now()) / 60000;
        PaymentCoreState next = state();
        next.screenState = PaymentScreenState::success;
        next.isTimeout = elapsedMinutes >= kPaymentCoreTimeoutMinutes;
        emitter(next);
    } catch (const std::exception& e) {
        log(QStringLiteral("payment recovery: %1").arg(e.what()));
        if (!self) co_return;
        PaymentCoreState s = state();
        s.isLoading = false;
        s.screenState = PaymentScreenState::failure;
        s.msg = S::current().errorHasOccurred();
        emitter(s);
    }
}

QCoro::Task<void> PaymentCoreBloc::onCheckStatus(const OnCheckPaymentStatus& event, E&) {
    QPointer<PaymentCoreBloc> self(this);
    const PaymentCoreState s = state();
    if (!s.paymentProvider || !s.param) {
        if (event.onNotPaid) event.onNotPaid();
        if (!event.silent) toastError(S::current().invalidIntegrationInfo());
        co_return;
    }
    loading(true);
    try {
        const CheckPaymentResult result = co_await s.paymentProvider->checkPaymentStatus(*s.param);
        loading(false);
        if (!self) co_return;
        if (result.isSuccess) {
            deliverOnce(event.onSuccess, result.transactionId);
            co_return;
        }
        if (event.onNotPaid) event.onNotPaid();
        if (!event.silent) {
            toastError(result.message.value_or(QString()).isEmpty() ? S::current().orderNotPaid()
                                                                     : *result.message);
        }
    } catch (const std::exception& e) {
        loading(false);
        if (event.onNotPaid) event.onNotPaid();
        log(QStringLiteral("payment status: %1").arg(e.what()));
    }
}

QCoro::Task<void> PaymentCoreBloc::onCallback(const OnPaymentCallback& event, E&) {
    QPointer<PaymentCoreBloc> self(this);
    const PaymentCoreState s = state();
    if (confirmed_) co_return;
    const QString transactionId =
        PaymentCallbackMatcher::match(event.push, fund_.kind(), s, env_.log);
    if (transactionId.isEmpty()) co_return;
    // A ZaloPay callback carries no paid status of its own: the provider's status check decides.
    const Json response = event.push.value("response_json", Json());
    const QString raw = response.is_string() ? QString::fromStdString(response.get<std::string>())
                                             : QString::fromStdString(response.dump());
    if (PaymentCallbackMatcher::identifyPaymentType(raw) == PaymentType::zaloPay && s.paymentProvider &&
        s.param) {
        try {
            const CheckPaymentResult check = co_await s.paymentProvider->checkPaymentStatus(*s.param);
            if (!self || !check.isSuccess) co_return;
        } catch (const std::exception& e) {
            log(QStringLiteral("payment callback check: %1").arg(e.what()));
            co_return;
        }
    }
    deliverOnce(event.onSuccess, transactionId);
}

QCoro::Task<void> PaymentCoreBloc::onScanned(const OnScanned& event, E& emitter) {
    QPointer<PaymentCoreBloc> self(this);
    const std::shared_ptr<PaymentProvider> provider = state().paymentProvider;
    if (!provider) co_return;
    loading(true);
    try {
        std::optional<PaymentParam> param = provider->getParam(order_, state().amount);
        if (!param) {
            loading(false);
            PaymentCoreState s = state();
            s.screenState = PaymentScreenState::failure;
            s.msg = S::current().invalidIntegrationInfo();
            emitter(s);
            co_return;
        }
        if (param->is("MomoParam") || param->is("ZaloParam")) param->set("scanCode", event.code);
        if (param->is("UniParam")) param->set("cardId", event.code);
        const QuickPayResult result = co_await provider->processQuickPay(*param);
        loading(false);
        if (!self) co_return;
        if (result.isSuccess) {
            deliverOnce(event.onSuccess, result.transactionId);
        } else {
            toastError(result.message.value_or(QString()).isEmpty() ? S::current().orderNotPaid()
                                                                     : *result.message);
        }
    } catch (const std::exception& e) {
        loading(false);
        log(QStringLiteral("quick pay: %1").arg(e.what()));
    }
}

QCoro::Task<void> PaymentCoreBloc::onScannedTreatment(const OnScannedTreatment& event, E& emitter) {
    if (event.code.isEmpty()) co_return;
    QPointer<PaymentCoreBloc> self(this);
    loading(true);
    try {
        QList<Json> cards;
        if (!state().orderMode) {
            const std::optional<Json> found =
                env_.loadCustomerCards ? co_await env_.loadCustomerCards(event.code) : std::nullopt;
            if (!self) co_return;
            if (!found || !found->is_object()) {
                loading(false);
                toastError(S::current().cannotFindPrepaidCard());
                co_return;
            }
            const std::int64_t department = found->value("department_id", Json(0)).is_number_integer()
                                                ? found->value("department_id", std::int64_t{0})
                                                : 0;
            for (const Json& card : found->value("prepaid_cards", Json::array())) {
                if (department != 0 &&
                    paymentCoreCardCode(card).compare(event.code, Qt::CaseInsensitive) != 0) {
                    continue;
                }
                cards << card;
            }
        } else {
            QString orderId = event.code;
            orderId.remove(QStringLiteral("zentil-"));
            if (env_.loadOrderCards) cards = co_await env_.loadOrderCards(orderId);
            if (!self) co_return;
        }
        QList<Json> topups;
        for (const Json& card : cards) {
            if (card.is_object() && card.value("card_type", Json(0)) == Json(1)) topups << card;
        }
        if (topups.isEmpty()) {
            toastError(S::current().canotFindTopupCard());
        } else {
            PaymentCoreState s = state();
            s.prepaidCards = removeDuplicates(s.prepaidCards + topups);
            emitter(s);
        }
    } catch (const std::exception& e) {
        log(QStringLiteral("prepaid lookup: %1").arg(e.what()));
    }
    loading(false);
}

void PaymentCoreBloc::onSelectCard(const OnSelectCard& event, E& emitter) {
    QList<Json> selected = state().selectedCards;
    const QString code = paymentCoreCardCode(event.card);
    const qsizetype before = selected.size();
    selected.removeIf([&code](const Json& c) {
        return paymentCoreCardCode(c).compare(code, Qt::CaseInsensitive) == 0;
    });
    if (selected.size() == before) {
        double total = 0;
        for (const Json& c : selected) total += paymentCoreBalance(c);
        if (total > state().amount) {
            toastError(S::current().paymentAmountIsEnough());
            return;
        }
        if (paymentCoreBalance(event.card) == 0) {
            toastError(S::current().insufficientBalance());
            return;
        }
        selected << event.card;
    }
    PaymentCoreState s = state();
    s.selectedCards = selected;
    emitter(s);
}

QCoro::Task<void> PaymentCoreBloc::onPrint(const OnPrint& event, E&) {
    try {
        PaymentCoreState s = state();
        s.amount = event.amount;
        Json qr = displayQr(s, true);
        qr["useCountdown"] = true;
        if (env_.printQr) co_await env_.printQr(order_, qr);
    } catch (const std::exception& e) {
        log(QStringLiteral("print QR: %1").arg(e.what()));
    }
}

void PaymentCoreBloc::savePaymentDraft() {
    if (state().isQuickPay) return;
    try {
        PaymentCoreState s = state();
        s.assetId = fund_.assetId;
        s.orderLocalId = order_.localId;
        s.createdAt = s.createdAt.value_or(paymentCoreNowText());
        drafts_->saveToDraft(QStringLiteral("state"), s.toDraftJson(env_.secrets));
        const std::optional<AssetType> kind = fund_.kind();
        drafts_->saveToDraft(QStringLiteral("assetType"), kind ? assetTypeToJson(*kind) : Json(nullptr));
    } catch (const std::exception& e) {
        log(QStringLiteral("payment draft: %1").arg(e.what()));
    }
}

std::optional<PaymentCoreState> PaymentCoreBloc::draftExtractor(const std::map<QString, Json>& drafts) const {
    try {
        const auto state = drafts.find(QStringLiteral("state"));
        const auto kind = drafts.find(QStringLiteral("assetType"));
        if (state == drafts.end() || kind == drafts.end() || !state->second.is_object()) return std::nullopt;
        const std::optional<AssetType> type = assetTypeFromJson(kind->second);
        if (!type) return std::nullopt;
        if (state->second.value("isQuickPay", Json(false)) == Json(true)) return std::nullopt;
        return PaymentCoreState::fromJson(state->second, type, env_.secrets,
                                          [this](const QString& line) { log(line); });
    } catch (const std::exception& e) {
        log(QStringLiteral("payment draft: %1").arg(e.what()));
        return std::nullopt;
    }
}

QString PaymentCoreBloc::getTransactionId() const {
    const std::optional<PaymentParam>& p = state().param;
    if (!p) return {};
    struct Row {
        const char* type;
        const char* key;
        const char* fallback;
    };
    static const Row rows[] = {
        {"ZaloParam", "appTransactionId", nullptr}, {"VnpayPosParam", "appTransId", nullptr},
        {"VnpayParam", "txnId", nullptr},           {"TingeeParam", "billId", "orderId"},
        {"NinePayPosParam", "paymentNo", nullptr},  {"NinePayParam", "paymentNo", nullptr},
        {"MposPushPaymentParam", "appTransId", nullptr}, {"MomoParam", "orderId", nullptr},
        {"EximbankParam", "orderId", nullptr},      {"BidvParam", "orderId", nullptr},
        {"AcbParam", "appTransId", nullptr},
    };
    for (const Row& row : rows) {
        if (!p->is(row.type)) continue;
        const std::optional<QString> value = p->optionalText(row.key);
        if (value) return *value;
        return row.fallback ? p->text(row.fallback) : QString();
    }
    return {};
}

QList<Json> PaymentCoreBloc::removeDuplicates(const QList<Json>& cards) {
    QList<Json> out;
    QList<std::int64_t> ids;
    for (const Json& card : cards) {
        const std::int64_t id = card.is_object() ? card.value("id", std::int64_t{0}) : 0;
        const qsizetype at = ids.indexOf(id);
        if (at >= 0) {
            out[at] = card;
        } else {
            ids << id;
            out << card;
        }
    }
    return out;
}
