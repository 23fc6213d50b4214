#include "domain/customer_use_case.h"

#include "../config_cloud_fixture.h"
#include "common/models/custom_error.h"
#include "data/customer/customer_repository.h"
#include "data/store/box.h"
#include "network/error_handler.h"
#include "sync_wait.h"

#include <functional>
#include <set>

namespace {

class CustomerUseCaseTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        // The second system family's address comes from the signed-in account.
        client_->setBaseUrl(ApiType::systemV2, cloud_.baseUrl());
        local_ = std::make_shared<CustomerLocalImpl>(database_);
        const std::int64_t shop = shopId_;
        const OwnBranchCheck ownBranch = [shop](std::int64_t id) { return id == shop || id == shop + 1; };
        customers_ = std::make_unique<CustomerUseCase>(
            std::make_shared<CustomerRepositoryImpl>(std::make_shared<CustomerRemoteImpl>(clientSource()),
                                                     local_),
            [this](SyncDataType type) { announced_.push_back(type); }, ownBranch);
        agencies_ = std::make_unique<CustomerAgencyUseCase>(
            std::make_shared<CustomerAgencyRepositoryImpl>(
                std::make_shared<CustomerAgencyRemoteImpl>(clientSource())),
            ownBranch);
    }

    std::size_t requestsTo(const char* path) const {
        return cloud_.requestsTo(QString::fromLatin1(path)).size();
    }
    Json& serverState() { return cloud_.state("customers"); }
    Json serverCustomer(std::int64_t id) {
        syncWait(customers_->getListCustomerGroup(Json::object()));  // seeds the state
        for (const Json& c : serverState()["customers"]) {
            if (c["id"] == id) return c;
        }
        return Json();
    }
    template <class Task>
    std::exception_ptr failureOf(Task&& task) {
        try {
            syncWait(std::forward<Task>(task));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    std::shared_ptr<CustomerLocalImpl> local_;
    std::unique_ptr<CustomerUseCase> customers_;
    std::unique_ptr<CustomerAgencyUseCase> agencies_;
    std::vector<SyncDataType> announced_;
};

TEST_F(CustomerUseCaseTest, EachOperationSendsItsRequest) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* method;
        const char* path;
        std::string body;   // after the general body; empty for a GET
        const char* query;  // for a GET
    };
    GetCustomerDebtParam debt;
    debt.customerId = 7004;
    GetListCustomerAgencyParam agencyParam(shopId_);
    agencyParam.inventoryTransactionFlg = 1;
    GetListCustomerParam supplierParam(shopId_);
    supplierParam.status = 1;
    supplierParam.customerFlg = 2;
    const std::string shop = std::to_string(shopId_);
    const Case cases[] = {
        {"list", [&] { syncWait(customers_->getListCustomer(Json{{"page", 2}, {"simple_paginate", 0}})); },
         "POST", "/api/getListCustomer", R"(,"page":2,"simple_paginate":1)", ""},
        {"info", [&] { syncWait(customers_->getCustomerInfo(QStringLiteral("0909000004"))); }, "GET",
         "/api/customers/info", "", "shop_id=SHOP&search=0909000004"},
        {"by id", [&] { syncWait(customers_->getCustomerById(7004)); }, "POST",
         "/api/getCustomerSupplierDetail", R"(,"id":7004)", ""},
        {"by id in a branch", [&] { syncWait(customers_->getCustomerById(7004, shopId_ + 1)); }, "POST",
         "/api/getCustomerSupplierDetail", "SKIP", ""},
        {"tax code", [&] { syncWait(customers_->getCustomerInfoByTaxCode(QStringLiteral("0312345678"))); },
         "GET", "/api/v2/getCustomerInfoByTaxCode", "", "shop_id=SHOP&locale=vi&tax_code=0312345678"},
        {"delete", [&] { syncWait(customers_->deleteCustomer(Json{{"id", "7040"}})); }, "POST",
         "/api/deleteCustomer", R"(,"id":"7040")", ""},
        {"debt check", [&] { syncWait(customers_->checkCustomerDebt(Json{{"customer_ids", "7004"}})); },
         "POST", "/api/checkDebtOrders", R"(,"customer_ids":"7004")", ""},
        {"debt list", [&] { syncWait(customers_->reportDebtOrder(Json{{"page", 1}, {"limit", 20}})); },
         "POST", "/api/v2/reportDebtOrder", R"(,"page":1,"limit":20)", ""},
        {"debt detail", [&] { syncWait(customers_->reportDebtOrderDetail(debt)); }, "POST",
         "/api/v2/reportDebtOrder/detail",
         R"(,"customer_id":7004,"date_from":null,"date_to":null,"partner_flg":null,"customer_flg":null,)"
         R"("customer_supplier_id":"0","report_type":"order","type":null,"debt_tracking_flg":"0")",
         ""},
        {"group sync", [&] { syncWait(customers_->syncCustomerGroup()); }, "POST",
         "/api/getListCustomerGroup", R"(,"customer_flg":1,"sort":"1")", ""},
        {"group delete", [&] { syncWait(customers_->deleteCustomerGroup(Json{{"id", 999}})); }, "POST",
         "/api/deleteCustomerGroup", R"(,"id":999)", ""},
        {"partners", [&] { syncWait(agencies_->getListPartnerOrBranch(agencyParam)); }, "POST",
         "/api/getListCustomerAgency", R"(,"inventory_transaction_flg":1)", ""},
        {"suppliers", [&] { syncWait(agencies_->getListCustomer(supplierParam)); }, "POST",
         "/api/getListCustomerAgency", R"(,"status":1,"customer_flg":2)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        const local_cloud::CloudRequest& r = lastRequest();
        EXPECT_EQ(r.method, QString::fromLatin1(c.method));
        EXPECT_EQ(r.path, QString::fromLatin1(c.path));
        if (c.body == "SKIP") {
            EXPECT_EQ(r.json()["shop_id"], shopId_ + 1);
        } else if (std::string(c.method) == "POST") {
            EXPECT_EQ(r.body.toStdString(), generalBody(c.body));
        } else {
            EXPECT_EQ(r.query.toString(QUrl::FullyDecoded),
                      QString::fromLatin1(c.query).replace(QStringLiteral("SHOP"), QString::fromStdString(shop)));
        }
    }
}

TEST_F(CustomerUseCaseTest, PagingReadsAllFortyCustomersWithoutSecrets) {
    std::set<std::int64_t> ids;
    for (int page = 1; page < 10; ++page) {
        environment_->skewMs += 60'000;
        const PagedList<Customer> list =
            syncWait(customers_->getListCustomer(Json{{"page", page}, {"limit", "15"}, {"sort", "1"}}));
        for (const Customer& c : list.items) {
            ids.insert(c.customerId.value_or(0));
            EXPECT_TRUE(c.wholeRecord);
            EXPECT_FALSE(c.password);
            EXPECT_EQ(c.token, QString());
            EXPECT_EQ(c.otpCode, QString());
        }
        if (list.isLastPage()) {
            EXPECT_EQ(page, 3);
            break;
        }
    }
    EXPECT_EQ(ids.size(), 40u);
}

TEST_F(CustomerUseCaseTest, LookupsGiveNullForNothingFoundAndMaskTheSearchInTheLog) {
    environment_->listening = true;
    const std::optional<Customer> byCode = syncWait(customers_->getCustomerInfo(QStringLiteral("KH0004")));
    ASSERT_TRUE(byCode);
    EXPECT_EQ(byCode->customerId, 7004);
    EXPECT_EQ(byCode->rankCardStartDate, QStringLiteral("2026-01-05"));
    EXPECT_EQ(byCode->token, QString());
    EXPECT_FALSE(byCode->toDraftJson().contains("token"));
    ASSERT_FALSE(environment_->loggedUrls.empty());
    EXPECT_FALSE(environment_->loggedUrls.back().contains(QStringLiteral("KH0004")));

    EXPECT_FALSE(syncWait(customers_->getCustomerInfo(QStringLiteral("0000"))));
    failNext(QStringLiteral("/api/customers/info"), Json::array({1}));
    EXPECT_FALSE(syncWait(customers_->getCustomerInfo(QStringLiteral("KH0004"))));

    struct TaxCase {
        const char* name;
        std::optional<Json> data;  // scripted answer data; none for the seeded answer
        const char* taxCode;
        bool found;
    };
    const TaxCase taxCases[] = {
        {"known", std::nullopt, "0312345678", true},
        {"unknown gives {}", std::nullopt, "999", false},
        {"null data", Json(), "0312345678", false},
        {"map without tax_code", Json{{"name", "X"}}, "0312345678", false},
    };
    for (const TaxCase& c : taxCases) {
        SCOPED_TRACE(c.name);
        if (c.data) failNext(QStringLiteral("/api/v2/getCustomerInfoByTaxCode"), *c.data);
        const std::optional<Customer> company =
            syncWait(customers_->getCustomerInfoByTaxCode(QString::fromLatin1(c.taxCode)));
        EXPECT_EQ(company.has_value(), c.found);
        if (company) {
            EXPECT_EQ(company->companyName, QStringLiteral("Công ty TNHH Cà Phê Sáng"));
        }
    }
}

TEST_F(CustomerUseCaseTest, LookupByIdTellsAFailedServerFromAnUnknownCustomer) {
    EXPECT_FALSE(syncWait(customers_->getCustomerById(0)));
    EXPECT_TRUE(cloud_.requests().empty());

    Customer stored{.customerId = 7100, .name = QStringLiteral("Kept")};
    store_->box<Customer>().put(stored);
    EXPECT_EQ(syncWait(customers_->getCustomerById(7100))->name, QStringLiteral("Kept"));
    EXPECT_TRUE(cloud_.requests().empty());

    const std::optional<Customer> fetched = syncWait(customers_->getCustomerById(7004));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->name, QStringLiteral("Khách hàng 4"));

    failNext(QStringLiteral("/api/getCustomerSupplierDetail"), std::nullopt);  // a 500
    const std::exception_ptr serverDown = failureOf(customers_->getCustomerById(7004));
    EXPECT_THROW(std::rethrow_exception(serverDown), ErrorHandler);

    const std::exception_ptr unknown = failureOf(customers_->getCustomerById(9999));
    try {
        std::rethrow_exception(unknown);
    } catch (const CustomError& error) {
        EXPECT_EQ(error.code(), QStringLiteral("not_found_customer"));
    } catch (...) {
        ADD_FAILURE() << "an unknown customer is reported as not found";
    }

    // A shop outside the account is refused before anything is sent.
    const std::size_t sent = cloud_.requests().size();
    const std::exception_ptr foreign = failureOf(customers_->getCustomerById(7004, 4242));
    try {
        std::rethrow_exception(foreign);
    } catch (const ErrorHandler& error) {
        EXPECT_EQ(error.failure.errorCode, 403);
    } catch (...) {
        ADD_FAILURE() << "a foreign shop is refused with a 403 failure";
    }
    EXPECT_EQ(cloud_.requests().size(), sent);
}

TEST_F(CustomerUseCaseTest, TheDebtCheckRefusesToGuessNoDebt) {
    struct Case {
        const char* name;
        std::optional<Json> data;
        const char* customer;
        std::optional<bool> owes;  // none: the check fails
    };
    const Case cases[] = {
        {"unpaid orders", std::nullopt, "7004", true},
        {"prepaid debt", Json{{"count_debt_orders", 0}, {"count_debt_orders_prepaid_card", 2}}, "1", true},
        {"one order", Json{{"count_debt_orders", 1}, {"count_debt_orders_prepaid_card", 0}}, "1", true},
        {"no debt", std::nullopt, "7001", false},
        {"counts missing", Json::object(), "7001", std::nullopt},
        {"null data", Json(), "7001", std::nullopt},
        {"one count unreadable", Json{{"count_debt_orders", 0}, {"count_debt_orders_prepaid_card", "x"}},
         "7001", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.data) failNext(QStringLiteral("/api/checkDebtOrders"), *c.data);
        const Json body{{"customer_ids", c.customer}};
        if (c.owes) {
            EXPECT_EQ(syncWait(customers_->checkCustomerDebt(body)), *c.owes);
        } else {
            EXPECT_THROW(syncWait(customers_->checkCustomerDebt(body)), CustomerAnswerError);
        }
    }
}

TEST_F(CustomerUseCaseTest, DeleteAndGroupDeleteAreFalseWithoutData) {
    EXPECT_TRUE(syncWait(customers_->deleteCustomer(Json{{"id", "7040"}})));
    EXPECT_FALSE(syncWait(customers_->deleteCustomer(Json{{"id", "7040"}})));
    EXPECT_TRUE(syncWait(customers_->deleteCustomerGroup(Json{{"id", 303}})));
    EXPECT_FALSE(syncWait(customers_->deleteCustomerGroup(Json{{"id", 303}})));
}

TEST_F(CustomerUseCaseTest, TheGroupSyncReplacesTheStoreWholeOrNotAtAll) {
    store_->box<CustomerGroup>().put(CustomerGroup{.groupId = 1, .groupName = QStringLiteral("Old")});
    syncWait(customers_->syncCustomerGroup());
    std::set<std::int64_t> ids;
    for (const CustomerGroup& g : customers_->getAllCustomerGroups()) ids.insert(*g.groupId);
    EXPECT_EQ(ids, (std::set<std::int64_t>{301, 302, 303}));

    failNext(QStringLiteral("/api/getListCustomerGroup"), Json{{"groups", 1}});
    syncWait(customers_->syncCustomerGroup());
    EXPECT_EQ(customers_->getAllCustomerGroups().size(), 3);

    failNext(QStringLiteral("/api/getListCustomerGroup"), std::nullopt);
    EXPECT_THROW(syncWait(customers_->syncCustomerGroup()), ErrorHandler);
    EXPECT_EQ(customers_->getAllCustomerGroups().size(), 3);

    failNext(QStringLiteral("/api/getListCustomerGroup"), Json::array());
    syncWait(customers_->syncCustomerGroup());
    EXPECT_TRUE(customers_->getAllCustomerGroups().isEmpty());
}

TEST_F(CustomerUseCaseTest, AGroupChangeIsAnnouncedOnceAfterSuccessOnly) {
    const CustomerGroup added =
        syncWait(customers_->addCustomerGroup(CustomerGroup{.groupName = QStringLiteral("Sỉ")}.toJson()));
    EXPECT_EQ(added.groupName, QStringLiteral("Sỉ"));
    EXPECT_EQ(announced_, (std::vector<SyncDataType>{SyncDataType::customerGroup}));

    failNext(QStringLiteral("/api/newCustomerGroup"), std::nullopt);
    EXPECT_THROW(syncWait(customers_->addCustomerGroup(CustomerGroup{.groupName = QStringLiteral("X")}.toJson())),
                 ErrorHandler);
    EXPECT_THROW(syncWait(customers_->updateCustomerGroup(Json{{"id", 4040}, {"group_name", "Y"}})),
                 ErrorHandler);
    EXPECT_EQ(announced_.size(), 1u);
    // Group changes reach the store only through the next sync.
    EXPECT_TRUE(customers_->getAllCustomerGroups().isEmpty());
}

TEST_F(CustomerUseCaseTest, OnlyAWholeCustomerIsSentBackAndWithoutSecrets) {
    const Customer fromBill{.customerId = 7013, .name = QStringLiteral("Khách hàng 13"), .groupid = 302};
    EXPECT_THROW(syncWait(customers_->updateCustomer(fromBill)), CustomError);
    EXPECT_EQ(requestsTo("/api/editCustomer"), 0u);
    // The server kept the customer as it was (customer 13 is inactive).
    EXPECT_EQ(serverCustomer(7013)["status"], 0);

    const Customer whole = *syncWait(customers_->getCustomerById(7013));
    const Customer saved = syncWait(customers_->updateCustomer(whole.copyWith({.tel = QStringLiteral("0911")})));
    EXPECT_EQ(saved.tel, QStringLiteral("0911"));
    EXPECT_EQ(saved.status, 0);
    const Json sent = lastRequest().json();
    for (const char* key : {"password", "email_password", "otp_code", "token"}) EXPECT_FALSE(sent.contains(key));
    EXPECT_EQ(serverCustomer(7013)["token"], "customer-token-13");

    Json map = Customer{.shopId = shopId_, .name = QStringLiteral("Mới")}.toJson();
    map["token"] = "leaked";
    const Customer created = syncWait(customers_->addCustomer(map));
    EXPECT_EQ(created.customerId, 7041);
    EXPECT_FALSE(lastRequest().json().contains("token"));
}

TEST_F(CustomerUseCaseTest, PartnersComeBeforeBranchesAndSuppliersAreMapped) {
    GetListCustomerAgencyParam param(shopId_);
    const QList<PartnerOrBranchDto> choices = syncWait(agencies_->getListPartnerOrBranch(param));
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0].id, 901);
    EXPECT_EQ(choices[2].id, 951);
    EXPECT_EQ(choices[2].systemShopId, shopId_ + 1);

    failNext(QStringLiteral("/api/getListCustomerAgency"),
             Json{{"branch_list", Json::array({Json{{"branch_flg", 1}}})}});
    const QList<PartnerOrBranchDto> branches = syncWait(agencies_->getListPartnerOrBranch(param));
    ASSERT_EQ(branches.size(), 1);
    EXPECT_EQ(branches[0].id, -1);
    EXPECT_EQ(branches[0].name, QString());

    GetListCustomerParam suppliers(shopId_);
    suppliers.customerFlg = 2;
    EXPECT_EQ(syncWait(agencies_->getListCustomer(suppliers)).size(), 4);
}

}  // namespace
