#include "cash_book/create_transaction_bloc.h"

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
#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"
#include "data/entities/user/user.h"
#include "domain/asset_use_case.h"
#include "domain/shop_branch_use_case.h"
#include "domain/staff_collaborator_partner_use_case.h"
#include "domain/transaction_use_case.h"
#include "printing/print_template/tools/shop_options_cache.h"
#include "printing/printing/printing.h"
#include "resources/s.h"

using cash_book::ImageData;
using cash_book::Mode;

namespace {

// Whether a person belongs to the recipient group of the given id ("1".."4").
std::optional<bool> voucherGroupTest(const QString& group, const StaffCollaboratorPartner& p) {
    if (group == QLatin1String("1")) return p.staffFlg == 1;
    if (group == QLatin1String("2")) return p.customerFlg == 2 && p.shippingFlg != 1 && p.collaboratorFlg != 1;
    if (group == QLatin1String("3")) return p.shippingFlg == 1;
    if (group == QLatin1String("4")) return p.collaboratorFlg == 1;
    return std::nullopt;
}

template <class T, class Id>
std::optional<T> voucherFind(const QList<T>& items, Id&& matches) {
    for (const T& item : items) {
        if (matches(item)) return item;
    }
    return std::nullopt;
}

}  // namespace

QList<SelectModel> CreateTransactionState::receiverGroups() {
    const S s = S::current();
    const std::pair<const char*, QString> groups[] = {{"-1", s.none()},    {"0", s.customer()}, {"1", s.staff()},
                                                      {"2", s.partner()},  {"3", s.partnerDelivery()},
                                                      {"4", s.contributor()}};
    QList<SelectModel> out;
    for (const auto& [id, title] : groups) {
        SelectModel m;
        m.id = QString::fromLatin1(id);
        m.title = title;
        out.push_back(m);
    }
    return out;
}

CreateTransactionEnvironment CreateTransactionEnvironment::standard() {
    CreateTransactionEnvironment env;
    const auto transactions = [] { return ServiceLocator::instance().get<TransactionUseCase>(); };
    env.getCategories = [transactions](std::optional<std::int64_t> shopId) {
        return transactions()->getTransactionCategories(BaseParam(shopId));
    };
    env.getAllAssets = [] {
        auto assets = ServiceLocator::instance().getOrNull<AssetUseCase>();
        return assets ? assets->getAllAssetsDB() : QList<Asset>{};
    };
    env.getPeople = [](std::optional<std::int64_t> shopId) {
        return ServiceLocator::instance().get<StaffCollaboratorPartnerUseCase>()->getStaffCollaboratorPartner(shopId);
    };
    env.uploadImages = [](QStringList files, std::optional<std::int64_t> shopId) {
        return ServiceLocator::instance().get<ImageHandleUseCase>()->uploadImages(std::move(files),
                                                                                  QStringLiteral("transaction"), shopId);
    };
    env.deleteImages = [](QStringList urls, std::optional<std::int64_t> shopId) {
        return ServiceLocator::instance().get<ImageHandleUseCase>()->deleteImage(std::move(urls), shopId);
    };
    env.createTransaction = [transactions](CreateTransactionParam param) {
        return transactions()->createTransaction(std::move(param));
    };
    env.confirmTransaction = [transactions](QString id, std::optional<std::int64_t> shopId) {
        return transactions()->confirmTransaction(std::move(id), shopId);
    };
    env.deleteTransaction = [transactions](QString id, std::optional<std::int64_t> shopId) {
        return transactions()->deleteTransaction(std::move(id), shopId);
    };
    env.printBillReceiptExpense = [] {
        return ShopOptionsCache::standard().current()->printOption.printBillReceiptExpense;
    };
    env.branchByShopId = [](std::int64_t shopId) -> std::optional<ShopBranch> {
        auto branches = ServiceLocator::instance().getOrNull<ShopBranchUseCase>();
        return branches ? branches->getShopBranchByShopId(shopId) : std::nullopt;
    };
    env.print = [](ReceiptPaymentData data) -> QCoro::Task<void> { co_await Printing::i().printDirect(std::move(data)); };
    env.isGranted = [](Permission p) { return PermissionExt::isGranted(p); };
    env.session = [] {
        CreateTransactionSession session;
        session.shopId = CommonFunc::getShopId();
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
    env.showToastError = [](const QString& message) { ViewUtils::showToastError(message); };
    env.reportError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}

CreateTransactionBloc::CreateTransactionBloc(std::optional<CreateTransactionEnvironment> env, QObject* parent)
    : Bloc<CreateTransactionState>(CreateTransactionState{}, parent),
      env_(env ? std::move(*env) : CreateTransactionEnvironment::standard()) {
    cashOnly_ = env_.isGranted && !env_.isGranted(Permission::viewReceiptPaymentList) &&
                env_.isGranted(Permission::cashManagement);
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<Event::Initialize>([this](const Event::Initialize& e, Emit& emitter) { return onInitialize(e, emitter); });
    on<Event::ChangeMode>([this](const Event::ChangeMode& e, Emit& emitter) {
        if (!mayEdit()) {
            env_.showToastError(S::current().doNotHavePermission());
            return;
        }
        change(emitter, [&](auto& s) { s.mode = e.mode; });
    });
    on<Event::AddImage>([this](const Event::AddImage& e, Emit& emitter) {
        change(emitter, [&](auto& s) { s.images.push_back(ImageData{QString(), e.file}); });
    });
    on<Event::RemoveImage>([this](const Event::RemoveImage& e, Emit& emitter) {
        if (e.index < 0 || e.index >= state().images.size()) return;
        change(emitter, [&](auto& s) { s.images.removeAt(e.index); });
    });
    // The receivers shown are always those of the group chosen last.
    on<Event::SelectReceiverGroup>(
        [this](const Event::SelectReceiverGroup& e, Emit& emitter) { return onSelectReceiverGroup(e, emitter); },
        BlocConcurrency::restartable());
    on<Event::SelectReceiver>([this](const Event::SelectReceiver& e, Emit& emitter) {
        change(emitter, [&](auto& s) { s.selectedReceiver = e.receiver; });
    });
    on<Event::SelectCategory>([this](const Event::SelectCategory& e, Emit& emitter) {
        change(emitter, [&](auto& s) { s.selectedCategory = e.category; });
    });
    on<Event::SelectAsset>([this](const Event::SelectAsset& e, Emit& emitter) {
        change(emitter, [&](auto& s) {
            s.selectedAsset = e.asset;
            if (s.receivedAsset && s.receivedAsset->assetId == e.asset.assetId) s.receivedAsset.reset();
        });
    });
    on<Event::SelectReceiveAsset>([this](const Event::SelectReceiveAsset& e, Emit& emitter) {
        change(emitter, [&](auto& s) { s.receivedAsset = e.asset; });
    });
    on<Event::EnableAccounting>([this](const Event::EnableAccounting& e, Emit& emitter) {
        change(emitter, [&](auto& s) { s.createAccounting = e.enabled; });
    });
    on<Event::SelectAccountingDate>([this](const Event::SelectAccountingDate& e, Emit& emitter) {
        change(emitter, [&](auto& s) { s.accountingDate = e.date; });
    });
    on<Event::UpdateReceiveDate>([this](const Event::UpdateReceiveDate& e, Emit& emitter) {
        change(emitter, [&](auto& s) { s.receiveDate = e.date; });
    });
    on<Event::UpdateNote>([this](const Event::UpdateNote& e, Emit& emitter) {
        change(emitter, [&](auto& s) { s.note = e.note; });
    });
    on<Event::UpdateTransactionCode>([this](const Event::UpdateTransactionCode& e, Emit& emitter) {
        change(emitter, [&](auto& s) { s.code = e.code; });
    });
    on<Event::KeyPress>([this](const Event::KeyPress& e, Emit& emitter) { onKeyPress(e, emitter); });
    // A second tap while a save, cancel or confirmation runs is dropped, never queued.
    on<Event::Save>([this](const Event::Save& e, Emit& emitter) { return onSave(e, emitter); }, BlocConcurrency::droppable());
    on<Event::CancelTransaction>([this](const Event::CancelTransaction& e, Emit& emitter) { return onCancel(e, emitter); },
                                 BlocConcurrency::droppable());
    on<Event::Confirm>([this](const Event::Confirm& e, Emit& emitter) { return onConfirm(e, emitter); },
                       BlocConcurrency::droppable());
    on<Event::PrintTransaction>(
        [this](const Event::PrintTransaction& e, Emit&) { return handlePrint(e.transaction, true); },
        BlocConcurrency::droppable());
}

CreateTransactionBloc::~CreateTransactionBloc() = default;

bool CreateTransactionBloc::fundIsCash() const {
    return state().selectedAsset && state().selectedAsset->type.value_or(-1) == 0;
}

bool CreateTransactionBloc::mayEdit() const {
    return env_.isGranted(Permission::addEditReceiptPayment) ||
           (env_.isGranted(Permission::cashManagement) && fundIsCash());
}

bool CreateTransactionBloc::mayApprove() const {
    return env_.isGranted(Permission::approvePaymentVoucher) ||
           (env_.isGranted(Permission::cashManagement) && fundIsCash());
}

bool CreateTransactionBloc::mayCancel() const {
    return env_.isGranted(Permission::cancelReceiptPayment) ||
           (env_.isGranted(Permission::cashManagement) && fundIsCash());
}

bool CreateTransactionBloc::mayConfirm() const {
    const std::optional<TransactionDto>& t = state().transaction;
    if (!t) return false;
    if (env_.isGranted(Permission::approvePaymentVoucher)) return true;
    return t->type == 1 && env_.session && t->accountId == env_.session().accountId;
}

QCoro::Task<void> CreateTransactionBloc::onInitialize(const Event::Initialize& e, Emit& emitter) {
    const CreateTransactionArgs& args = e.args;
    const std::optional<TransactionDto>& voucher = args.transaction;
    env_.showLoading();
    QList<TransactionCategoryDto> categories;
    QList<Asset> assets;
    try {
        if (args.transactionCategories) {
            categories = *args.transactionCategories;
        } else {
            categories = co_await env_.getCategories(args.shopBranch ? std::optional(args.shopBranch->shopId) : std::nullopt);
        }
        assets = args.assets ? *args.assets : env_.getAllAssets();
    } catch (...) {
        // The editor stays usable with what it has: the overlay never stays up.
        env_.closeLoading();
        env_.reportError(std::current_exception());
        co_return;
    }
    env_.closeLoading();
    if (emitter.isDone()) co_return;
    if (cashOnly_ && !voucher) {
        QList<Asset> cash;
        for (const Asset& a : assets) {
            if (a.type.value_or(-1) == 0) cash.push_back(a);
        }
        assets = cash;
    }
    if (args.type != TransactionType::transfer) {
        const std::int64_t kind = args.type == TransactionType::receipt ? 1 : 2;
        QList<TransactionCategoryDto> kept;
        for (const TransactionCategoryDto& c : categories) {
            if (c.type == kind) kept.push_back(c);
        }
        categories = kept;
    }
    CreateTransactionState next;
    if (voucher) {
        SelectModel receiver;
        receiver.id = QString::number(voucher->whowithId);
        receiver.title = voucher->whowithName;
        next.selectedReceiver = receiver;
    } else if (args.defaultReceiverId && args.defaultReceiverName) {
        SelectModel receiver;
        receiver.id = args.defaultReceiverId->toString();
        receiver.title = *args.defaultReceiverName;
        next.selectedReceiver = receiver;
    }
    const QList<SelectModel> groups = CreateTransactionState::receiverGroups();
    const std::optional<QString> groupId = voucher ? std::optional(QString::number(voucher->whowithType))
                                                   : args.recipientGroupId ? std::optional(QString::number(*args.recipientGroupId))
                                                                           : std::nullopt;
    if (groupId) next.selectedReceiverGroup = voucherFind(groups, [&](const SelectModel& g) { return g.id == *groupId; });
    const std::optional<std::int64_t> assetId = voucher ? std::optional(voucher->assetId) : args.defaultAssetId;
    if (assetId) next.selectedAsset = voucherFind(assets, [&](const Asset& a) { return a.assetId == *assetId; });
    if (voucher && voucher->receiveAssetId != 0) {
        next.receivedAsset = voucherFind(assets, [&](const Asset& a) { return a.assetId == voucher->receiveAssetId; });
    }
    if (voucher) {
        next.selectedCategory =
            voucherFind(categories, [&](const TransactionCategoryDto& c) { return c.id == voucher->categoryId; });
        if (!next.selectedCategory) {
            // The voucher's own category, even when the list no longer offers it.
            TransactionCategoryDto own{voucher->categoryId, voucher->categoryName, voucher->type};
            categories.push_back(own);
            next.selectedCategory = own;
        }
    } else if (args.defaultCategoryId) {
        next.selectedCategory =
            voucherFind(categories, [&](const TransactionCategoryDto& c) { return c.id == *args.defaultCategoryId; });
    }
    const std::optional<double> amount = voucher ? std::optional(voucher->amount) : args.initAmount;
    if (amount) {
        const cash_book::CalculatorValue start = cash_book::VoucherCalculator::fromAmount(*amount);
        next.expression = start.expression;
        next.formattedExpression = start.formattedExpression;
    }
    modifier_ = args.onModifyParam;
    if (!voucher) voucherId_ = env_.newLocalId();
    next.transaction = voucher;
    next.shopBranch = args.shopBranch;
    next.transactionCategories = categories;
    next.assets = assets;
    next.type = args.type;
    next.money = voucher ? voucher->total : args.initAmount.value_or(0);
    next.createAccounting = voucher ? voucher->createAccountingFlg == 1 : args.transactionCommissionData.has_value();
    next.accountingDate = voucher ? voucher->accountingDate : std::nullopt;
    next.receiveDate = voucher && voucher->receiveDate ? voucher->receiveDate : std::optional(env_.now());
    if (voucher) {
        for (const QString& url : voucher->attachments.imageUrls) next.images.push_back(ImageData{url, QString()});
    }
    next.note = voucher ? voucher->note : QString();
    next.code = voucher ? voucher->code : QString();
    next.initAmount = args.initAmount;
    next.transactionCommissionData = args.transactionCommissionData;
    next.debt = args.debt;
    next.mode = voucher ? Mode::view : Mode::edit;
    next.initialized = true;
    emitter(next);
}

QCoro::Task<void> CreateTransactionBloc::onSelectReceiverGroup(const Event::SelectReceiverGroup& e, Emit& emitter) {
    if (state().selectedReceiverGroup && state().selectedReceiverGroup->id == e.group.id) co_return;
    change(emitter, [&](auto& s) {
        s.selectedReceiverGroup = e.group;
        s.selectedReceiver.reset();
    });
    if (e.group.id == QLatin1String("-1") || e.group.id == QLatin1String("0")) {
        change(emitter, [](auto& s) { s.receivers.clear(); });
        co_return;
    }
    if (!voucherGroupTest(e.group.id, StaffCollaboratorPartner{})) co_return;
    try {
        const std::optional<std::int64_t> shop =
            state().shopBranch ? std::optional(state().shopBranch->shopId) : std::nullopt;
        const QList<StaffCollaboratorPartner> people = co_await env_.getPeople(shop);
        if (emitter.isDone()) co_return;
        QList<SelectModel> receivers;
        for (const StaffCollaboratorPartner& p : people) {
            if (!voucherGroupTest(e.group.id, p).value_or(false)) continue;
            SelectModel m;
            m.id = QString::number(p.staffCollaboratorPartnerId);
            m.title = p.name;
            receivers.push_back(m);
        }
        change(emitter, [&](auto& s) { s.receivers = receivers; });
    } catch (...) {
        env_.reportError(std::current_exception());
    }
}

void CreateTransactionBloc::onKeyPress(const Event::KeyPress& e, Emit& emitter) {
    const cash_book::CalculatorValue current{state().expression, state().money, state().formattedExpression};
    const auto result = cash_book::VoucherCalculator::press(current, e.button);
    if (result.exceeded) {
        env_.showToastError(QStringLiteral("Vượt quá ký tự cho phép"));
        return;
    }
    if (!result.next) return;
    change(emitter, [&](auto& s) {
        s.expression = result.next->expression;
        s.money = result.next->money;
        s.formattedExpression = result.next->formattedExpression;
    });
}

QString CreateTransactionBloc::validate() const {
    const CreateTransactionState& s = state();
    // Compared once rounded to the money's places: 0.001 typed on a shop without decimals is
    // no amount.
    const bool positive = precise(s.money) > 0;
    if (s.type == TransactionType::transfer) {
        if (!s.selectedAsset) return S::current().pleaseSelectAsset();
        if (!s.receivedAsset) return QStringLiteral("Vui lòng chọn quỹ tiền nhận");
        if (!positive) return QStringLiteral("Số tiền nhận phải lớn hơn 0");
        return {};
    }
    if (!s.selectedCategory) return QStringLiteral("Vui lòng chọn nhóm");
    if (!s.selectedAsset) return S::current().pleaseSelectAsset();
    if (!positive) return QStringLiteral("Số tiền nhập phải lớn hơn 0");
    return {};
}

CreateTransactionParam CreateTransactionBloc::buildParam(bool isApprove, const QStringList& imageUrls) const {
    const CreateTransactionState& s = state();
    const std::optional<TransactionDto>& t = s.transaction;
    const bool transfer = s.type == TransactionType::transfer;
    const bool commission = s.isCommissionPayout();
    const CreateTransactionSession session = env_.session ? env_.session() : CreateTransactionSession{};
    const QDateTime now = env_.now();
    CreateTransactionParam::Required r;
    r.id = t ? t->id : voucherId_;
    r.type = t ? t->type : (transfer || commission) ? 2 : enumRow(s.type).id;
    r.assetId = s.selectedAsset ? s.selectedAsset->assetId : 0;
    r.assetName = s.selectedAsset ? s.selectedAsset->name : QString();
    r.category = transfer ? 40 : (s.selectedCategory ? s.selectedCategory->id.value_or(0) : 0);
    r.whowithType = s.selectedReceiverGroup ? s.selectedReceiverGroup->id.toLongLong() : commission ? 1 : 0;
    r.receiveDate = s.receiveDate.value_or(now);
    r.createAccountingFlg = !transfer && s.createAccounting ? 1 : 0;
    r.accountingDate = r.createAccountingFlg == 1 ? std::optional(s.accountingDate.value_or(now)) : std::nullopt;
    r.amount = s.money;
    CreateTransactionParam p(r);
    p.shopId = t ? std::optional(t->shopId) : s.shopBranch ? std::optional(s.shopBranch->shopId) : session.shopId;
    p.subType = t ? t->subType : commission ? 0 : 1;
    p.regDateLocal = t && t->regdateLocal ? *t->regdateLocal : now;
    p.updateLocal = now;
    if (s.selectedReceiver) {
        const std::optional<std::int64_t> id = ParseUtils::getInt(Json(s.selectedReceiver->id.toStdString()));
        p.whowithId = id ? Json(*id) : Json();
    }
    p.whowithName = s.selectedReceiver ? s.selectedReceiver->title : QString();
    p.note = s.note;
    p.code = s.code;
    p.billAmount = s.initAmount.value_or(0);
    p.versionCode = t ? t->versionCode + 1 : 1;
    p.status = isApprove ? 2 : 1;
    p.isTransfer = transfer ? 1 : 0;
    p.receiveShopId = s.shopBranch ? s.shopBranch->shopId : session.shopId.value_or(0);
    p.receiveShopName = s.shopBranch ? s.shopBranch->shopName : session.shopName;
    p.receiveAssetId = s.receivedAsset ? s.receivedAsset->assetId : -1;
    p.receiveAssetName = s.receivedAsset ? s.receivedAsset->name : QString();
    p.accountId = t ? t->accountId : session.accountId;
    p.accountName = t ? t->accountName : session.accountName;
    p.shiftId = t ? t->shiftId : session.shiftId;
    const std::optional<std::int64_t> shiftLocal = t ? t->shiftLocalId : session.shiftLocalId;
    p.shiftLocalId = shiftLocal ? Json(*shiftLocal) : Json();
    p.imageUrls = imageUrls;
    if (commission) {
        p.soureType = 8;
        p.createFromCommissionTransaction = 1;
        p.transactionCommissionData = s.transactionCommissionData->toStdString();
        p.masterShopId = s.shopBranch ? s.shopBranch->shopId : 0;
    }
    return p;
}

QCoro::Task<void> CreateTransactionBloc::onSave(const Event::Save& e, Emit& emitter) {
    if (saved_) co_return;  // the page is closing with the voucher it saved
    // Checked here as well as on the buttons: the rights hold whoever sends the event.
    if (!mayEdit() || (cashOnly_ && !fundIsCash())) {
        env_.showToastError(S::current().doNotHavePermission());
        co_return;
    }
    const bool approve = e.isApprove && !state().isCommissionPayout();
    if (approve && !mayApprove()) {
        env_.showToastError(S::current().doNotHavePermission());
        co_return;
    }
    if (const QString message = validate(); !message.isEmpty()) {
        env_.showToastError(message);
        co_return;
    }
    env_.showLoading();
    try {
        QStringList urls;
        QStringList files;
        for (const ImageData& image : state().images) {
            if (image.isStored()) urls << image.url;
            else files << image.file;
        }
        if (!files.isEmpty()) {
            const std::optional<std::int64_t> shop =
                state().shopBranch ? std::optional(state().shopBranch->shopId) : std::nullopt;
            const QStringList uploaded = co_await env_.uploadImages(files, shop);
            urls << uploaded;
            // A retry after a failed save sends these addresses instead of uploading again.
            if (!emitter.isDone()) {
                change(emitter, [&](auto& s) {
                    s.images.clear();
                    for (const QString& url : urls) s.images.push_back(ImageData{url, QString()});
                });
            }
        }
        CreateTransactionParam param = buildParam(approve, urls);
        if (modifier_) param = modifier_(std::move(param));
        const TransactionDto savedVoucher = co_await env_.createTransaction(std::move(param));
        saved_ = true;
        const bool isNew = !state().transaction;
        if (e.onDone) e.onDone(savedVoucher);
        if (isNew && env_.printBillReceiptExpense && env_.printBillReceiptExpense() != 0) {
            co_await handlePrint(savedVoucher, false);
        }
    } catch (...) {
        env_.reportError(std::current_exception());
    }
    env_.closeLoading();
}

QCoro::Task<void> CreateTransactionBloc::onCancel(const Event::CancelTransaction& e, Emit&) {
    const std::optional<TransactionDto> voucher = state().transaction;
    if (!voucher) co_return;
    if (!mayCancel()) {
        env_.showToastError(S::current().doNotHavePermission());
        co_return;
    }
    const std::optional<std::int64_t> shop = state().shopBranch ? std::optional(state().shopBranch->shopId) : std::nullopt;
    env_.showLoading();
    try {
        // The voucher goes first: a failed picture removal then leaves unused pictures, never a
        // voucher whose pictures are gone.
        co_await env_.deleteTransaction(voucher->id, shop);
    } catch (...) {
        env_.reportError(std::current_exception());
        env_.closeLoading();
        co_return;
    }
    if (!voucher->attachments.imageUrls.isEmpty()) {
        try {
            co_await env_.deleteImages(voucher->attachments.imageUrls, shop);
        } catch (...) {
            LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
        }
    }
    env_.closeLoading();
    if (e.onDone) e.onDone();
}

QCoro::Task<void> CreateTransactionBloc::onConfirm(const Event::Confirm& e, Emit&) {
    const std::optional<TransactionDto> voucher = state().transaction;
    if (!voucher) co_return;
    if (voucher->readOnly == 1 || !mayConfirm()) {
        env_.showToastError(S::current().doNotHavePermission());
        co_return;
    }
    env_.showLoading();
    try {
        co_await env_.confirmTransaction(voucher->id,
                                         state().shopBranch ? std::optional(state().shopBranch->shopId) : std::nullopt);
        env_.closeLoading();
        if (e.onDone) e.onDone(true);
    } catch (...) {
        env_.reportError(std::current_exception());
        env_.closeLoading();
    }
}

QCoro::Task<void> CreateTransactionBloc::handlePrint(TransactionDto voucher, bool isCopy) {
    // Transfers between funds have no voucher to print, whether told by the kind or the flag.
    if (voucher.type == 3 || voucher.isTransfer == 1) co_return;
    try {
        const std::optional<ShopBranch> branch = env_.branchByShopId ? env_.branchByShopId(voucher.shopId) : std::nullopt;
        const bool payment = voucher.type == 2;
        ReceiptPaymentData::Values v;
        v.typePrint = payment ? TypePrint::paymentVoucher : TypePrint::receiptVoucher;
        v.spenderName = payment ? voucher.accountName : voucher.whowithName;
        v.recipientName = payment ? voucher.whowithName : voucher.accountName;
        v.assetName = voucher.assetName;
        v.groupName = state().selectedCategory ? state().selectedCategory->name.value_or(QString()) : QString();
        v.amount = voucher.total;
        v.isCopy = isCopy;
        v.timeCreated = voucher.regdate ? voucher.regdate->toString(QStringLiteral("HH:mm, dd/MM/yyyy")) : QString();
        if (branch) {
            v.shopName = branch->shopName;
            v.shopAddress = branch->address;
            v.shopPhone = branch->shopPhone;
        }
        v.orderCode = voucher.code;
        v.noteBill = voucher.note;
        if (env_.print) co_await env_.print(ReceiptPaymentData(v));
    } catch (...) {
        // The print's outcome changes nothing on the voucher.
        LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
    }
}
