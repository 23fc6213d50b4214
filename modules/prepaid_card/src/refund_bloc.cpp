#include "prepaid_card/refund_bloc.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "common/utils/local_ids.h"
#include "data/entities/cash_book/transaction_dto.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/user/user.h"
#include "domain/asset_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/transaction_use_case.h"
#include "prepaid_card/prepaid_card_lookup.h"
#include "prepaid_card_support.h"
#include "resources/s.h"

RefundEnvironment RefundEnvironment::standard() {
    RefundEnvironment env;
    env.getAllAssets = [] { return ServiceLocator::instance().get<AssetUseCase>()->getAllAssets(); };
    env.lookupCards = prepaid_card_support::standardLookup();
    env.selectCard = prepaid_card_support::standardSelectCard();
    env.printOption = []() -> std::optional<PrintOptionDto> {
        auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        if (!settings) return std::nullopt;
        return PrintOptionDto::parseJsonToObject(settings->getShopOptionsLocal().printOption);
    };
    env.createTransaction = [](CreateTransactionParam param) -> QCoro::Task<RefundVoucher> {
        const TransactionDto dto =
            co_await ServiceLocator::instance().get<TransactionUseCase>()->createTransaction(std::move(param));
        RefundVoucher voucher;
        voucher.code = dto.code;
        voucher.total = dto.total;
        co_return voucher;
    };
    env.isGranted = [](Permission p) { return PermissionExt::isGranted(p); };
    env.session = [] {
        RefundSession session;
        session.shopId = CommonFunc::getShopId();
        if (auto signedIn = UserManager::instance().userAs<SignedInUser>()) {
            const User& user = signedIn->user();
            session.accountId = user.accountId;
            session.accountName = user.fullName.value_or(QString());
            session.shopName = user.shopName.value_or(QString());
            session.shopAddress = user.address.value_or(QString());
            session.shopPhone = user.shopTel.value_or(QString());
        }
        session.shiftId = ShiftManager::instance().shiftId();
        session.shiftLocalId = ShiftManager::instance().shiftLocalId();
        return session;
    };
    env.print = [](PrintData data) { prepaid_card_support::printDirect(std::move(data)); };
    env.now = [] { return Clock::instance().now(); };
    env.newLocalId = [] { return CommonFunc::randomId(); };
    prepaid_card_support::bindUi(env);
    env.log = &prepaid_card_support::logQuietly;
    return env;
}

RefundBloc::RefundBloc(std::optional<RefundEnvironment> env, QObject* parent)
    : Bloc<RefundState>(RefundState{}, parent), env_(env ? std::move(*env) : RefundEnvironment::standard()) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<Event::Init>([this](const Event::Init& e, Emit& emitter) { return onInit(e, emitter); });
    on<Event::Scanned>([this](const Event::Scanned& e, Emit& emitter) { return onScanned(e, emitter); });
    on<Event::ChangeGenerationType>([this](const Event::ChangeGenerationType& e, Emit& emitter) {
        change(emitter, [&](RefundState& s) { s.generationType = e.type; });
    });
    on<Event::ChangeAsset>([this](const Event::ChangeAsset& e, Emit& emitter) {
        change(emitter, [&](RefundState& s) { s.currentAsset = e.asset; });
    });
    on<Event::ChangeNote>([this](const Event::ChangeNote& e, Emit& emitter) {
        change(emitter, [&](RefundState& s) { s.note = e.note; });
    });
    on<Event::ChangeVoucherCode>([this](const Event::ChangeVoucherCode& e, Emit& emitter) {
        change(emitter, [&](RefundState& s) { s.voucherCode = e.code; });
    });
    // One refund per tap: a tap while a refund runs is dropped, never queued.
    on<Event::Refund>([this](const Event::Refund& e, Emit& emitter) { return onRefund(e, emitter); },
                      BlocConcurrency::droppable());
}

RefundBloc::~RefundBloc() = default;

QCoro::Task<void> RefundBloc::onInit(const Event::Init& e, Emit& emitter) {
    try {
        const QList<Asset> all = co_await env_.getAllAssets();
        const QList<Asset> funds = prepaid_card_support::offeredFunds(all);
        const std::optional<Asset> chosen = prepaid_card_support::defaultFund(funds);
        const std::optional<PrintOptionDto> printOption = env_.printOption();
        change(emitter, [&](RefundState& s) {
            s.isInit = false;
            s.prepaidCard = e.card;
            if (!e.customerUsername.isEmpty()) s.customerUsername = e.customerUsername;
            s.assets = funds;
            s.currentAsset = chosen;
            s.printOption = printOption;
        });
    } catch (...) {
        change(emitter, [&](RefundState& s) {
            s.isInit = false;
            s.prepaidCard = e.card;
        });
        env_.log(std::current_exception());
    }
}

QCoro::Task<void> RefundBloc::onScanned(const Event::Scanned& e, Emit& emitter) {
    if (state().isRefunding) co_return;
    const bool asks = !e.code.isEmpty() || !e.customerUserName.isEmpty();
    if (asks) env_.showLoading();
    try {
        const std::optional<PrepaidCardLookup::Found> found =
            co_await PrepaidCardLookup::find(env_.lookupCards, env_.selectCard, e.code, e.customerUserName,
                                             PrepaidCardLookup::Purpose::refund, env_.showToastError);
        if (found) {
            change(emitter, [&](RefundState& s) {
                s.prepaidCard = found->card;
                s.customerUsername = found->customerUsername;
            });
        }
    } catch (...) {
        env_.log(std::current_exception());
    }
    if (asks) env_.closeLoading();
}

CreateTransactionParam RefundBloc::buildParam(const PrepaidCard& card, const QString& voucherId) const {
    const QDateTime now = env_.now();
    const RefundState& s = state();
    CreateTransactionParam::Required required;
    required.id = voucherId;
    required.type = 2;
    required.assetId = s.currentAsset ? s.currentAsset->assetId : 0;
    required.assetName = s.currentAsset ? s.currentAsset->name : QString();
    required.category = 1;
    required.whowithType = 0;
    required.receiveDate = now;
    required.accountingDate = now;
    required.createAccountingFlg = 1;
    required.amount = card.cardAmountBalance;
    CreateTransactionParam param(required);
    const RefundSession session = env_.session();
    param.status = 2;
    param.regDateLocal = now;
    param.updateLocal = now;
    param.whowithId = card.customerId;
    param.whowithName = card.customerName;
    param.note = s.note;
    param.code = s.generationType == GenerationType::manual ? s.voucherCode : QString();
    param.shopId = session.shopId;
    param.receiveShopId = session.shopId.value_or(0);
    param.receiveShopName = session.shopName;
    param.accountId = session.accountId;
    param.accountName = session.accountName;
    param.shiftId = session.shiftId;
    param.shiftLocalId = session.shiftLocalId ? Json(*session.shiftLocalId) : Json();
    param.withdrawCustomerTreatmentFlg = 1;
    param.withdrawPrepaidCardId = card.cardId.toStdString();
    param.withdrawCustomerTreatmentCardId = card.id;
    return param;
}

QCoro::Task<void> RefundBloc::onRefund(const Event::Refund& e, Emit& emitter) {
    const S s = S::current();
    if (!state().prepaidCard) {
        env_.showToastError(s.pleaseSelectCustomer());
        co_return;
    }
    if (!env_.isGranted(Permission::refundCardTopup)) {
        env_.showToastError(s.doNotHavePermission());
        co_return;
    }
    const PrepaidCard shown = *state().prepaidCard;
    if (!(shown.cardAmountBalance > 0)) {
        env_.showToastError(s.insufficientRefundBalance());
        co_return;
    }
    change(emitter, [](RefundState& st) { st.isRefunding = true; });
    env_.showLoading();
    try {
        // The balance shown may be stale (a payment or top-up since): read this card again.
        const std::optional<CustomerPrepaidCards> fresh =
            co_await env_.lookupCards(shown.scanCardId, state().customerUsername.value_or(QString()));
        std::optional<PrepaidCard> card;
        if (fresh) {
            for (const PrepaidCard& c : fresh->prepaidCards) {
                if (c.id == shown.id && c.cardType == CardType::topup) card = c;
            }
        }
        if (!card) {
            env_.showToastError(s.noCardInfo());
        } else if (!(card->cardAmountBalance > 0)) {
            const PrepaidCard updated = *card;
            change(emitter, [&](RefundState& st) { st.prepaidCard = updated; });
            env_.showToastError(s.insufficientRefundBalance());
        } else {
            if (voucherId_.isEmpty() || voucherCardId_ != card->id) {
                voucherId_ = env_.newLocalId();
                voucherCardId_ = card->id;
            }
            const CreateTransactionParam param = buildParam(*card, voucherId_);
            const RefundVoucher voucher = co_await env_.createTransaction(param);
            voucherId_.clear();
            const PrepaidCard paid = *card;
            const std::optional<PrintOptionDto> printOption = state().printOption;
            if (printOption && printOption->printBillRefundMoney == 1) env_.print(receipt(paid, voucher));
            env_.showToastSuccess(s.refundSuccess());
            change(emitter, [&](RefundState& st) {
                st.prepaidCard = paid;
                st.prepaidCard->cardAmountBalance = paid.cardAmountBalance - voucher.total;
            });
            if (e.onDone) e.onDone();
        }
    } catch (...) {
        env_.showToastError(s.refundFailed());
        env_.log(std::current_exception());
    }
    change(emitter, [](RefundState& st) { st.isRefunding = false; });
    env_.closeLoading();
}

PrintData RefundBloc::receipt(const PrepaidCard& card, const RefundVoucher& voucher) const {
    const RefundSession session = env_.session();
    PrintData data(TypePrint::refund);
    data.timePrinted = env_.now().toString(QStringLiteral("HH:mm, dd/MM/yyyy"));
    data.shopName = session.shopName;
    data.shopAddress = session.shopAddress;
    data.shopPhone = session.shopPhone;
    data.customerName = card.customerName;
    data.customerPhone = card.customerTel;
    data.orderCode = voucher.code;
    data.noteBill = state().note;
    data.moneyBalanceAfter = card.cardAmountBalance - voucher.total;
    data.refundAmount = voucher.total;
    data.customerUserName = state().customerUsername.value_or(QString());
    data.timesPrint = 1;
    data.orderHaveTable = false;
    return data;
}
