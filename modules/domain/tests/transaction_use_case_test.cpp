#include "domain/transaction_use_case.h"

#include <QFile>

#include "config_cloud_fixture.h"
#include "network/models/model_parse_error.h"
#include "sync_wait.h"

namespace {

class TransactionUseCaseTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        transactions_ = std::make_unique<TransactionUseCase>(
            std::make_shared<TransactionRepositoryImpl>(std::make_shared<TransactionRemoteImpl>(clientSource())));
        images_ = std::make_unique<ImageHandleUseCase>(
            std::make_shared<ImageHandleRepositoryImpl>(std::make_shared<ImageHandleRemoteImpl>(clientSource())));
    }
    Json& vouchers() { return cloud_.state("cash_book")["vouchers"]; }
    static CreateTransactionParam receipt(const QString& id, double amount) {
        CreateTransactionParam::Required r;
        r.id = id;
        r.type = 1;
        r.assetId = 3;
        r.assetName = QStringLiteral("Tiền mặt");
        r.category = 1;
        r.whowithType = -1;
        r.receiveDate = QDateTime(QDate(2026, 12, 17), QTime(9, 0));
        r.amount = amount;
        return CreateTransactionParam(r);
    }

    std::unique_ptr<TransactionUseCase> transactions_;
    std::unique_ptr<ImageHandleUseCase> images_;
};

TEST_F(TransactionUseCaseTest, ReadRequestsSendTheirGoldenBodies) {
    const std::string shop = std::to_string(shopId_);
    const std::string emptyDates = R"("receive_date_from":"","receive_date_to":"","accounting_date_from":"",)"
                                   R"("accounting_date_to":"","confirm_date_from":"","confirm_date_to":"",)";
    GetTransactionParam onlyPage(1, std::nullopt);
    GetTransactionParam filtered(2, 9, {.code = QStringLiteral("PT"), .createdShopId = 9});
    filtered.types = QList<std::int64_t>{1, 2};
    filtered.categories = QList<std::int64_t>{5, 7};
    filtered.assetIds = QList<std::int64_t>{};
    filtered.invalid = 1;
    filtered.isTransfer = 1;
    filtered.receiveDateFrom = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    GetCommissionTransactionParam commission(3, std::nullopt, {.code = QStringLiteral("HH")});
    struct Case {
        const char* name;
        std::function<void()> call;
        QString path;
        std::string body;
    };
    const Case cases[] = {
        {"a page alone", [&] { syncWait(transactions_->getTransaction(onlyPage)); }, "/api/getTransaction",
         R"({"shop_id":)" + shop + R"(,"page":1,"limit":20,"status":0,"code":null,)" + emptyDates +
             R"("create_accounting_flg":0,"customer_supplier_group_id":null,"search_customer":null,"created_shop_id":0,)"
             R"("is_calculate_pre_amount":1,"summary_only_filter_date":0,"sort_column":"regdate_local","simple_paginate":1})"},
        {"every filter", [&] { syncWait(transactions_->getTransaction(filtered)); }, "/api/getTransaction",
         R"({"shop_id":9,"page":2,"limit":20,"status":0,"invalid":1,"code":"PT","receive_date_from":"2026-12-01 00:00:00",)"
         R"("receive_date_to":"","accounting_date_from":"","accounting_date_to":"","confirm_date_from":"","confirm_date_to":"",)"
         R"("create_accounting_flg":0,"customer_supplier_group_id":null,"search_customer":null,"created_shop_id":9,)"
         R"("is_calculate_pre_amount":1,"summary_only_filter_date":0,"sort_column":"regdate_local","simple_paginate":1,)"
         R"("is_transfer":1,"type":"1,2","category":"5,7","asset_id":""})"},
        {"commission payments", [&] { syncWait(transactions_->getTransaction(commission)); }, "/api/getTransaction",
         R"({"source_type":8,"code":"HH","page":3,"limit":20,"shop_id":)" + shop + "}"},
        {"one voucher", [&] { EXPECT_ANY_THROW(syncWait(transactions_->getTransactionDetail("v-1", 4))); },
         "/api/getTransactionDetail", R"({"id":"v-1","target_shop_id":4,"shop_id":)" + shop + "}"},
        {"categories of a branch", [&] { syncWait(transactions_->getTransactionCategories(BaseParam(4), 2)); },
         "/api/getListTransactionCategory", R"({"shop_id":4,"locale":"vi","type":2,"is_transaction_new":1})"},
        {"categories of every kind", [&] { syncWait(transactions_->getTransactionCategories()); },
         "/api/getListTransactionCategory", generalBody(R"(,"type":null,"is_transaction_new":1)")},
        {"groups", [&] { syncWait(transactions_->getThreeGroups(BaseParam())); }, "/api/getThreeGroup",
         R"({"shop_id":)" + shop + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment_->skewMs += 60000;  // pages asked for as a person would, not in a burst
        c.call();
        EXPECT_EQ(lastRequest().path, c.path);
        EXPECT_EQ(lastRequest().json().dump(), c.body);
    }
}

TEST_F(TransactionUseCaseTest, AReceiptMadeOfTheRequiredValuesSendsTheDefaults) {
    CreateTransactionParam param = receipt(QStringLiteral("local-1"), 50000);
    const Json map = param.toMap();
    EXPECT_EQ(map["amount"], 50000.0);
    EXPECT_EQ(map["total"], 50000.0);
    EXPECT_EQ(map["input_amount"], 50000.0);
    EXPECT_EQ(map["status"], 1);
    EXPECT_EQ(map["version_code"], 1);
    EXPECT_EQ(map["sub_type"], 0);
    EXPECT_EQ(map["is_transfer"], 0);
    EXPECT_EQ(map["attachments"], R"({"image_urls":[]})");
    EXPECT_EQ(map["accounting_date"], "");
    EXPECT_EQ(map["receive_date"], "2026-12-17 09:00:00");
    EXPECT_EQ(map["update_local"].get<std::string>().size(), 19u) << "the time of construction";
    for (const char* absent : {"withdraw_prepaid_card_id", "create_from_transaction_commission",
                               "transaction_commission_data", "debt_type"}) {
        EXPECT_FALSE(map.contains(absent)) << absent;
    }
    // The key order is part of the request.
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.items()) keys.push_back(key);
    ASSERT_EQ(keys.size(), 53u);
    EXPECT_EQ(keys[0], "id");
    EXPECT_EQ(keys[3], "total");
    EXPECT_EQ(keys[39], "soure_type") << "no prepaid card: its key is left out";
    EXPECT_EQ(keys[52], "attachments");

    const TransactionDto stored = syncWait(transactions_->createTransaction(param));
    EXPECT_EQ(stored.id, QStringLiteral("local-1"));
    EXPECT_TRUE(stored.code.startsWith(QStringLiteral("PT")));
    EXPECT_EQ(lastRequest().json()["locale"], "vi") << "the general body goes with the write";
}

TEST_F(TransactionUseCaseTest, AVoucherWriteRetriedAfterALostAnswerStaysOneVoucher) {
    CreateTransactionParam param = receipt(QStringLiteral("local-7"), 120000);
    local_cloud::CloudFault lost;
    lost.dropConnection = true;
    lost.afterCommit = true;
    cloud_.failNext(QStringLiteral("/api/syncTransaction"), lost);
    EXPECT_ANY_THROW(syncWait(transactions_->createTransaction(param)));
    ASSERT_EQ(vouchers().size(), 1u) << "the server stored it before the answer was lost";

    const TransactionDto retried = syncWait(transactions_->createTransaction(param));
    EXPECT_EQ(vouchers().size(), 1u) << "the retry carries the same id";
    EXPECT_EQ(retried.id, QStringLiteral("local-7"));
    EXPECT_EQ(retried.code, QString::fromStdString(vouchers()[0]["code"].get<std::string>()));
}

TEST_F(TransactionUseCaseTest, AStoredVoucherWhoseAnswerDoesNotReadIsReadBack) {
    failNext(QStringLiteral("/api/syncTransaction"), Json("stored, but unreadable"));
    const TransactionDto stored = syncWait(transactions_->createTransaction(receipt(QStringLiteral("local-8"), 5000)));
    EXPECT_EQ(stored.id, QStringLiteral("local-8"));
    EXPECT_EQ(stored.total, 5000.0);
    EXPECT_EQ(vouchers().size(), 1u);
    EXPECT_EQ(lastRequest().path, QStringLiteral("/api/getTransactionDetail"));

    // A refused write is a failure, never read back as a success.
    local_cloud::CloudFault refused;
    refused.status = 500;
    refused.skipHandler = true;
    cloud_.failNext(QStringLiteral("/api/syncTransaction"), refused);
    EXPECT_ANY_THROW(syncWait(transactions_->createTransaction(receipt(QStringLiteral("local-9"), 5000))));
    EXPECT_EQ(vouchers().size(), 1u);
}

TEST_F(TransactionUseCaseTest, VouchersReadTheirDerivedFields) {
    const Json base = {{"id", "v"}, {"code", "PC1"}, {"version_code", 1}, {"type", 2}, {"sub_type", 1},
                       {"status", 1}, {"regdate", "2026-12-17 08:00:00"}, {"regdate_local", "2026-12-17 08:00:00"}};
    struct Case {
        const char* name;
        Json extra;
        bool editable;
        std::int64_t category;
        int images;
    };
    const Case cases[] = {
        {"source 1, received transfer, read-only", {{"soure_type", 1}, {"is_transfer", 1}, {"soure_id", "x"}, {"read_only", 1}}, false, 0, 0},
        {"the same, not read-only", {{"soure_type", 1}, {"is_transfer", 1}, {"soure_id", "x"}, {"read_only", 0}}, true, 0, 0},
        {"told not editable", {{"editable", false}}, false, 0, 0},
        {"old category key", {{"category", 7}}, true, 7, 0},
        {"both category keys", {{"category", 7}, {"category_id", 9}}, true, 9, 0},
        {"pictures as JSON text", {{"attachments", R"({"image_urls":["https://a/1.png"]})"}}, true, 0, 1},
        {"null pictures", {{"attachments", nullptr}}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json json = base;
        for (const auto& [key, value] : c.extra.items()) json[key] = value;
        const TransactionDto t = TransactionDto::fromJson(json);
        EXPECT_EQ(t.editable, c.editable);
        EXPECT_EQ(t.categoryId, c.category);
        EXPECT_EQ(t.attachments.imageUrls.size(), c.images);
    }
    Json unreadableDate = base;
    unreadableDate["receive_date"] = "not a date";
    EXPECT_FALSE(TransactionDto::fromJson(unreadableDate).receiveDate) << "never filed under now";
    Json missing = base;
    missing.erase("regdate_local");
    EXPECT_THROW(TransactionDto::fromJson(missing), ModelParseError);

    const ThreeGroupsDto groups = ThreeGroupsDto::fromJson(Json::parse(R"({"a":[{"id":1,"name":"An"}],"b":[{"id":2}]})"));
    ASSERT_EQ(groups.superGroups.size(), 2);
    EXPECT_EQ(groups.superGroups[1].groups[0].name, QStringLiteral("null"));
    EXPECT_THROW(ThreeGroupsDto::fromJson(Json::parse(R"({"a":5})")), ModelParseError);
}

TEST_F(TransactionUseCaseTest, PicturesUploadAsOnePartPerFileAndOnlyStoredOnesAreRemoved) {
    QStringList files;
    for (const char* name : {"a.png", "b.png"}) {
        QFile file(dir_.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
        files << file.fileName();
    }
    const QStringList urls = syncWait(images_->uploadImages(files, QStringLiteral("shift")));
    ASSERT_EQ(urls.size(), 2);
    const auto parts = local_cloud::parseMultipartForm(lastRequest());
    ASSERT_TRUE(parts);
    int fileParts = 0;
    for (const auto& part : *parts) fileParts += part.name == QLatin1String("files[]") ? 1 : 0;
    EXPECT_EQ(fileParts, 2);

    EXPECT_TRUE(syncWait(images_->deleteImage(urls, 4)));
    QStringList sentPaths;
    for (const auto& [key, value] : lastRequest().query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("paths[]")) sentPaths << value;
    }
    EXPECT_EQ(sentPaths, urls);
    EXPECT_EQ(lastRequest().query.queryItemValue(QStringLiteral("shop_id")), QStringLiteral("4"));
    EXPECT_ANY_THROW(syncWait(images_->deleteImage({QStringLiteral("https://elsewhere/x.png")}, 4)));

    EXPECT_ANY_THROW(syncWait(images_->uploadImages({dir_.filePath(QStringLiteral("missing.png"))}, "transaction")));
    EXPECT_EQ(lastRequest().method, QStringLiteral("DELETE")) << "an unreadable file sends nothing";
}

}  // namespace
