#include "cash_book/create_transaction_bloc.h"

#include <gtest/gtest.h>

#include "cash_book_fakes.h"

namespace {

using cash_book::Button;
using Event = CreateTransactionEvent;

// The editor against a fake server that stores each voucher by its id and records every call.
class CreateTransactionBlocTest : public ::testing::Test {
protected:
    void SetUp() override { cashBookUseVietnamese(); }

    CreateTransactionEnvironment env() {
        CreateTransactionEnvironment e;
        e.getCategories = [this](std::optional<std::int64_t>) -> QCoro::Task<QList<TransactionCategoryDto>> {
            co_return categories_;
        };
        e.getAllAssets = [this] { return funds_; };
        e.getPeople = [this](std::optional<std::int64_t>) -> QCoro::Task<QList<StaffCollaboratorPartner>> {
            co_return people_;
        };
        e.uploadImages = [this](QStringList files, std::optional<std::int64_t>) -> QCoro::Task<QStringList> {
            calls_ << QStringLiteral("upload");
            QStringList urls;
            for (const QString& f : files) urls << QStringLiteral("https://img/") + f;
            co_return urls;
        };
        e.deleteImages = [this](QStringList urls, std::optional<std::int64_t>) -> QCoro::Task<bool> {
            calls_ << QStringLiteral("deleteImages:") + urls.join(',');
            if (failImageDelete_) throw std::runtime_error("images kept");
            co_return true;
        };
        e.createTransaction = [this](CreateTransactionParam param) -> QCoro::Task<TransactionDto> {
            sent_.push_back(param.toMap());
            calls_ << QStringLiteral("create");
            if (pending_) co_await pending_->future();
            if (failNext_) {
                failNext_ = false;
                throw std::runtime_error("Mất kết nối");
            }
            TransactionDto stored = cashBookVoucher(param.id, param.type);
            stored.isTransfer = param.isTransfer;
            stored.accountName = QStringLiteral("Thu ngân");
            stored.whowithName = param.whowithName.value_or(QString());
            co_return stored;
        };
        e.confirmTransaction = [this](QString id, std::optional<std::int64_t>) -> QCoro::Task<bool> {
            calls_ << QStringLiteral("confirm:") + id;
            co_return true;
        };
        e.deleteTransaction = [this](QString id, std::optional<std::int64_t>) -> QCoro::Task<bool> {
            calls_ << QStringLiteral("delete:") + id;
            co_return true;
        };
        e.printBillReceiptExpense = [this] { return printOption_; };
        e.branchByShopId = [](std::int64_t) { return std::optional<ShopBranch>(); };
        e.print = [this](ReceiptPaymentData data) -> QCoro::Task<void> {
            printed_.push_back(data);
            co_return;
        };
        e.isGranted = rights_;
        e.session = [] {
            CreateTransactionSession s;
            s.shopId = 77;
            s.shopName = QStringLiteral("Zentil Demo");
            s.accountId = 5;
            s.accountName = QStringLiteral("Thu ngân");
            s.shiftId = 31;
            s.shiftLocalId = 310;
            return s;
        };
        e.now = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30)); };
        e.newLocalId = [this] { return QStringLiteral("local-%1").arg(++ids_); };
        e.showLoading = [this] { ++loading_; };
        e.closeLoading = [this] { --loading_; };
        e.showToastError = [this](const QString& m) { toasts_ << m; };
        e.reportError = [this](std::exception_ptr) { toasts_ << QStringLiteral("error"); };
        return e;
    }
    std::unique_ptr<CreateTransactionBloc> open(const CreateTransactionArgs& args) {
        auto bloc = std::make_unique<CreateTransactionBloc>(env());
        bloc->add(Event::Initialize{args});
        EXPECT_TRUE(cashBookSettle(*bloc));
        return bloc;
    }
    void type(CreateTransactionBloc& bloc, const QString& digits) {
        for (const QChar c : digits) bloc.add(Event::KeyPress{*cash_book::buttonFromLabel(QString(c))});
    }
    void save(CreateTransactionBloc& bloc, bool approve = false) {
        bloc.add(Event::Save{approve, [this](const TransactionDto& t) { done_ << t.id; }});
    }
    std::unique_ptr<CreateTransactionBloc> readyExpense() {
        auto bloc = open(CreateTransactionArgs::expense(std::nullopt, {.assets = funds_, .transactionCategories = categories_}));
        bloc->add(Event::SelectCategory{categories_[1]});
        bloc->add(Event::SelectAsset{funds_[0]});
        type(*bloc, QStringLiteral("50000"));
        EXPECT_TRUE(cashBookSettle(*bloc));
        return bloc;
    }

    QList<Asset> funds_{cashBookFund(3, "Tiền mặt", 0), cashBookFund(4, "Ngân hàng", 1)};
    QList<TransactionCategoryDto> categories_{cashBookCategory(1, "Thu bán hàng", 1), cashBookCategory(6, "Chi khác", 2)};
    QList<StaffCollaboratorPartner> people_;
    CashBookRights rights_{{Permission::addEditReceiptPayment, Permission::approvePaymentVoucher,
                            Permission::cancelReceiptPayment, Permission::viewReceiptPaymentList}};
    std::shared_ptr<Completer<void>> pending_;
    bool failNext_ = false;
    bool failImageDelete_ = false;
    std::int64_t printOption_ = 0;
    std::vector<Json> sent_;
    QStringList calls_, toasts_, done_;
    QList<ReceiptPaymentData> printed_;
    int ids_ = 0, loading_ = 0;
};

TEST_F(CreateTransactionBlocTest, ADoubleTapAndARetryStayOneVoucher) {
    auto bloc = readyExpense();
    pending_ = std::make_shared<Completer<void>>();
    failNext_ = true;
    save(*bloc);
    save(*bloc);  // a second tap while the first save runs
    widget_test::spin();
    pending_->complete();
    pending_.reset();
    ASSERT_TRUE(cashBookSettle(*bloc));
    ASSERT_EQ(sent_.size(), 1u) << "the double tap was dropped";
    EXPECT_TRUE(done_.isEmpty()) << "a failed save keeps the editor open";
    EXPECT_EQ(loading_, 0);

    save(*bloc);  // the retry
    ASSERT_TRUE(cashBookSettle(*bloc));
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[0]["id"], sent_[1]["id"]) << "one id per voucher, not per attempt";
    EXPECT_EQ(done_, QStringList{QStringLiteral("local-1")});
    save(*bloc);  // after the save the page is closing: nothing more goes out
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_EQ(sent_.size(), 2u);
}

TEST_F(CreateTransactionBlocTest, ANewTransferIsAnExpenseFromOneFundToTheOther) {
    auto bloc = open(CreateTransactionArgs::transfer(funds_, std::nullopt, categories_));
    EXPECT_EQ(bloc->state().transactionCategories.size(), 2) << "a transfer keeps every category";
    bloc->add(Event::SelectReceiveAsset{funds_[1]});
    bloc->add(Event::SelectAsset{funds_[1]});
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_FALSE(bloc->state().receivedAsset) << "the fund that is the receive fund clears it";
    bloc->add(Event::SelectAsset{funds_[0]});
    bloc->add(Event::SelectReceiveAsset{funds_[1]});
    bloc->add(Event::EnableAccounting{true});
    type(*bloc, QStringLiteral("500000"));
    save(*bloc, true);
    ASSERT_TRUE(cashBookSettle(*bloc));
    ASSERT_EQ(sent_.size(), 1u);
    const Json& v = sent_[0];
    const Json expected = {{"type", 2},           {"category", 40},    {"is_transfer", 1},     {"create_accounting_flg", 0},
                           {"accounting_date", ""}, {"receive_asset_id", 4}, {"version_code", 1}, {"status", 2},
                           {"amount", 500000.0},  {"sub_type", 1},     {"whowith_type", 0},    {"receive_shop_id", 77},
                           {"account_id", 5},     {"shift_id", 31},    {"shift_local_id", 310}, {"soure_type", nullptr}};
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(v[key], value) << key;
    EXPECT_TRUE(printed_.isEmpty());
}

TEST_F(CreateTransactionBlocTest, AnEditRaisesTheVersionAndKeepsTheVoucherOwnValues) {
    TransactionDto voucher = cashBookVoucher(QStringLiteral("srv-9"));
    voucher.versionCode = 3;
    voucher.accountId = 12;
    voucher.shiftId = 8;
    voucher.shiftLocalId = 80;
    voucher.regdateLocal = QDateTime(QDate(2026, 12, 1), QTime(7, 0));
    voucher.attachments.imageUrls = {QStringLiteral("https://img/a.png"), QStringLiteral("https://img/b.png")};
    auto bloc = open(CreateTransactionArgs::edit(std::nullopt, voucher, funds_, categories_));
    EXPECT_EQ(bloc->state().mode, cash_book::Mode::view);
    EXPECT_EQ(bloc->state().expression, QStringLiteral("150000"));
    bloc->add(Event::ChangeMode{});
    bloc->add(Event::AddImage{QStringLiteral("c.png")});
    save(*bloc);
    ASSERT_TRUE(cashBookSettle(*bloc));
    ASSERT_EQ(sent_.size(), 1u);
    const Json& v = sent_[0];
    EXPECT_EQ(v["id"], "srv-9");
    EXPECT_EQ(v["version_code"], 4);
    EXPECT_EQ(v["regdate_local"], "2026-12-01 07:00:00");
    EXPECT_EQ(v["account_id"], 12);
    EXPECT_EQ(v["shift_id"], 8);
    EXPECT_EQ(v["shift_local_id"], 80);
    EXPECT_EQ(v["status"], 1);
    EXPECT_EQ(Json::parse(v["attachments"].get<std::string>())["image_urls"].dump(),
              R"(["https://img/a.png","https://img/b.png","https://img/c.png"])");
    EXPECT_TRUE(printed_.isEmpty()) << "an edited voucher is never printed on its own";
}

TEST_F(CreateTransactionBlocTest, AnInvalidVoucherShowsItsFirstFaultAndSendsNothing) {
    struct Case {
        const char* name;
        CreateTransactionArgs args;
        std::function<void(CreateTransactionBloc&)> fill;
        QString message;
    };
    const Case cases[] = {
        {"receipt without category nor fund", CreateTransactionArgs::receipt(funds_, std::nullopt, categories_),
         [](CreateTransactionBloc&) {}, QStringLiteral("Vui lòng chọn nhóm")},
        {"expense of nothing",
         CreateTransactionArgs::expense(std::nullopt, {.assets = funds_, .transactionCategories = categories_}),
         [this](CreateTransactionBloc& b) {
             b.add(Event::SelectCategory{categories_[1]});
             b.add(Event::SelectAsset{funds_[0]});
             type(b, QStringLiteral("5-10"));
         },
         QStringLiteral("Số tiền nhập phải lớn hơn 0")},
        {"an amount that rounds to nothing",
         CreateTransactionArgs::expense(std::nullopt, {.assets = funds_, .transactionCategories = categories_,
                                                       .initAmount = 0.004, .defaultCategoryId = 6, .defaultAssetId = 3}),
         [](CreateTransactionBloc&) {}, QStringLiteral("Số tiền nhập phải lớn hơn 0")},
        {"transfer without receive fund", CreateTransactionArgs::transfer(funds_, std::nullopt, categories_),
         [this](CreateTransactionBloc& b) { b.add(Event::SelectAsset{funds_[0]}); }, QStringLiteral("Vui lòng chọn quỹ tiền nhận")},
        {"transfer of nothing", CreateTransactionArgs::transfer(funds_, std::nullopt, categories_),
         [this](CreateTransactionBloc& b) {
             b.add(Event::SelectAsset{funds_[0]});
             b.add(Event::SelectReceiveAsset{funds_[1]});
         },
         QStringLiteral("Số tiền nhận phải lớn hơn 0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts_.clear();
        auto bloc = open(c.args);
        c.fill(*bloc);
        save(*bloc);
        ASSERT_TRUE(cashBookSettle(*bloc));
        EXPECT_EQ(toasts_, QStringList{c.message});
    }
    EXPECT_TRUE(sent_.empty());
}

TEST_F(CreateTransactionBlocTest, ACashManagerSavesOnCashFundsOnlyWhateverTheButtonsShow) {
    rights_ = CashBookRights{{Permission::cashManagement, Permission::viewReceiptPaymentList}};
    auto bloc = readyExpense();
    bloc->add(Event::SelectAsset{funds_[1]});
    save(*bloc);
    save(*bloc, true);
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(toasts_, QStringList(2, QStringLiteral("Bạn không được ủy quyền để truy cập tính năng này.")));
    bloc->add(Event::SelectAsset{funds_[0]});
    save(*bloc, true);
    ASSERT_TRUE(cashBookSettle(*bloc));
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0]["status"], 2) << "a cash manager approves on a cash fund";

    rights_ = CashBookRights{{Permission::cashManagement}};
    auto cashier = open(CreateTransactionArgs::receipt(funds_, std::nullopt, categories_));
    EXPECT_EQ(cashier->state().assets.size(), 1) << "only cash funds for a new voucher";
    TransactionDto onBank = cashBookVoucher(QStringLiteral("b1"));
    onBank.assetId = 4;
    auto existing = open(CreateTransactionArgs::edit(std::nullopt, onBank, funds_, categories_));
    ASSERT_TRUE(existing->state().selectedAsset);
    EXPECT_EQ(existing->state().selectedAsset->assetId, 4) << "an existing voucher still shows its fund";
}

TEST_F(CreateTransactionBlocTest, CancellingRemovesTheVoucherBeforeItsPictures) {
    TransactionDto voucher = cashBookVoucher(QStringLiteral("srv-3"));
    voucher.attachments.imageUrls = {QStringLiteral("https://img/a.png")};
    failImageDelete_ = true;
    int closed = 0;
    auto bloc = open(CreateTransactionArgs::edit(std::nullopt, voucher, funds_, categories_));
    bloc->add(Event::CancelTransaction{[&] { ++closed; }});
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_EQ(calls_, (QStringList{"delete:srv-3", "deleteImages:https://img/a.png"}));
    EXPECT_EQ(closed, 1) << "the voucher is gone; pictures left behind only cost space";

    calls_.clear();
    auto plain = open(CreateTransactionArgs::edit(std::nullopt, cashBookVoucher(QStringLiteral("srv-4")), funds_, categories_));
    plain->add(Event::CancelTransaction{[&] { ++closed; }});
    ASSERT_TRUE(cashBookSettle(*plain));
    EXPECT_EQ(calls_, QStringList{"delete:srv-4"});

    calls_.clear();
    rights_ = CashBookRights{{Permission::addEditReceiptPayment}};
    auto refused = open(CreateTransactionArgs::edit(std::nullopt, cashBookVoucher(QStringLiteral("srv-5")), funds_, categories_));
    refused->add(Event::SelectAsset{funds_[1]});
    refused->add(Event::CancelTransaction{[&] { ++closed; }});
    ASSERT_TRUE(cashBookSettle(*refused));
    EXPECT_TRUE(calls_.isEmpty());
    EXPECT_EQ(closed, 2);
}

TEST_F(CreateTransactionBlocTest, ANewVoucherPrintsOnceWhenTheShopAsksAndACopyOnDemand) {
    printOption_ = 1;
    auto receipt = open(CreateTransactionArgs::receipt(funds_, std::nullopt, categories_));
    receipt->add(Event::SelectCategory{categories_[0]});
    receipt->add(Event::SelectAsset{funds_[0]});
    SelectModel payer;
    payer.id = QStringLiteral("9");
    payer.title = QStringLiteral("Lan");
    receipt->add(Event::SelectReceiver{payer});
    type(*receipt, QStringLiteral("2000"));
    save(*receipt);
    ASSERT_TRUE(cashBookSettle(*receipt));
    ASSERT_EQ(printed_.size(), 1);
    EXPECT_EQ(printed_[0].typePrint, TypePrint::receiptVoucher);
    EXPECT_EQ(printed_[0].details().spenderName, QStringLiteral("Lan")) << "the payer of a receipt is its counterpart";
    EXPECT_EQ(printed_[0].details().recipientName, QStringLiteral("Thu ngân"));
    EXPECT_EQ(printed_[0].details().groupName, QStringLiteral("Thu bán hàng"));
    EXPECT_FALSE(printed_[0].details().isCopy);

    TransactionDto transfer = cashBookVoucher(QStringLiteral("t1"));
    transfer.isTransfer = 1;
    auto existing = open(CreateTransactionArgs::edit(std::nullopt, cashBookVoucher(QStringLiteral("p1")), funds_, categories_));
    existing->add(Event::PrintTransaction{*existing->state().transaction});
    existing->add(Event::PrintTransaction{transfer});
    ASSERT_TRUE(cashBookSettle(*existing));
    ASSERT_EQ(printed_.size(), 2);
    EXPECT_EQ(printed_[1].typePrint, TypePrint::paymentVoucher);
    EXPECT_TRUE(printed_[1].details().isCopy);
}

TEST_F(CreateTransactionBlocTest, ACommissionPayoutIsAStaffExpenseWithoutApproval) {
    auto bloc = open(CreateTransactionArgs::expense(
        std::nullopt, {.assets = funds_, .transactionCategories = categories_, .initAmount = 120000,
                       .transactionCommissionData = QStringLiteral(R"([{"id":1}])"), .defaultCategoryId = 6,
                       .defaultAssetId = 3}));
    EXPECT_TRUE(bloc->state().createAccounting);
    EXPECT_EQ(bloc->state().money, 120000);
    save(*bloc, true);
    ASSERT_TRUE(cashBookSettle(*bloc));
    ASSERT_EQ(sent_.size(), 1u);
    const Json& v = sent_[0];
    EXPECT_EQ(v["whowith_type"], 1);
    EXPECT_EQ(v["sub_type"], 0);
    EXPECT_EQ(v["soure_type"], 8);
    EXPECT_EQ(v["create_from_transaction_commission"], 1);
    EXPECT_EQ(v["transaction_commission_data"], R"([{"id":1}])");
    EXPECT_EQ(v["status"], 1);
    EXPECT_EQ(v["bill_amount"], 120000.0);
    EXPECT_EQ(v["create_accounting_flg"], 1);
    EXPECT_EQ(v["accounting_date"], "2026-12-17 09:30:00");
}

TEST_F(CreateTransactionBlocTest, GroupsOfferTheirPeopleAndKeepTheReceiverOnlyWhenUnchanged) {
    StaffCollaboratorPartner staff;
    staff.staffCollaboratorPartnerId = 1;
    staff.name = QStringLiteral("Lan");
    staff.staffFlg = 1;
    StaffCollaboratorPartner partner;
    partner.staffCollaboratorPartnerId = 2;
    partner.name = QStringLiteral("Minh");
    partner.customerFlg = 2;
    people_ = {staff, partner};
    auto bloc = open(CreateTransactionArgs::expense(std::nullopt, {.assets = funds_, .recipientGroupId = 1}));
    EXPECT_EQ(bloc->state().selectedReceiverGroup->id, QStringLiteral("1"));
    EXPECT_TRUE(bloc->state().receivers.isEmpty()) << "initialisation loads no receivers";
    const QList<SelectModel> groups = CreateTransactionState::receiverGroups();
    bloc->add(Event::SelectReceiverGroup{groups[3]});  // partners
    ASSERT_TRUE(cashBookSettle(*bloc));
    ASSERT_EQ(bloc->state().receivers.size(), 1);
    EXPECT_EQ(bloc->state().receivers[0].title, QStringLiteral("Minh"));
    bloc->add(Event::SelectReceiver{bloc->state().receivers[0]});
    bloc->add(Event::SelectReceiverGroup{groups[3]});
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_TRUE(bloc->state().selectedReceiver) << "the same group keeps the receiver";
    bloc->add(Event::SelectReceiverGroup{groups[1]});  // customers
    ASSERT_TRUE(cashBookSettle(*bloc));
    EXPECT_FALSE(bloc->state().selectedReceiver);
    EXPECT_TRUE(bloc->state().receivers.isEmpty());
}

}  // namespace
