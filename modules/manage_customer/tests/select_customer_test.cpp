#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>

#include <QCoro/QCoroTask>

#include "manage_customer/manage_customer_routes.h"
#include "manage_customer/select_customer/select_customer_page.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

Customer selectCustomerTestCustomer(std::int64_t id, const QString& name) {
    Customer c;
    c.customerId = id;
    c.name = name;
    c.tel = QStringLiteral("0909%1").arg(id, 6, 10, QLatin1Char('0'));
    return c;
}

// A server of 40 customers ("An 1" … "An 40") in pages of 15, with a few ways to misbehave.
class SelectCustomerTest : public ::testing::Test {
protected:
    SelectCustomerEnvironment env() {
        SelectCustomerEnvironment e;
        e.getListCustomer = [this](Json filter) -> QCoro::Task<PagedList<Customer>> {
            requests_.push_back(filter);
            const QString search = QString::fromStdString(filter.value("customer_name", std::string()));
            QList<Customer> matches;
            for (const Customer& c : server_) {
                if (c.name->contains(search)) matches.push_back(c);
            }
            const int page = filter.value("page", 1);
            PagedList<Customer> answer;
            answer.items = matches.mid((page - 1) * 15, 15);
            answer.currentPage = page;
            answer.totalPage = (matches.size() + 14) / 15;
            co_return answer;
        };
        e.getCustomerInfo = [this](QString code) -> QCoro::Task<std::optional<Customer>> {
            lookedUp_.push_back(code);
            for (const Customer& c : server_) {
                if (c.tel == code) co_return c;
            }
            co_return std::nullopt;
        };
        e.signedInShop = [] { return std::optional<std::int64_t>(77); };
        e.showLoading = [this] { ++loading_; };
        e.closeLoading = [this] { --loading_; };
        e.showError = [this](const QString& m) { errors_.push_back(m); };
        return e;
    }
    void SetUp() override {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        for (int i = 1; i <= 40; ++i) server_.push_back(selectCustomerTestCustomer(i, QStringLiteral("An %1").arg(i)));
    }
    std::unique_ptr<SelectCustomerPage> open(SelectCustomerArgs args) {
        auto page = std::make_unique<SelectCustomerPage>(args, env());
        page->onResult = [this](const QVariant& r) { results_.push_back(r); };
        settle(*page);
        return page;
    }
    // Waits until the picker has nothing running.
    void settle(SelectCustomerPage& page) {
        widget_test::spin();
        ASSERT_TRUE(widget_test::spinUntil([&] { return !page.bloc()->isProcessing() && !page.bloc()->state().isLoading; }));
        widget_test::spin();
    }
    QList<std::int64_t> ids(const QList<Customer>& list) const {
        QList<std::int64_t> out;
        for (const Customer& c : list) out.push_back(c.customerId.value_or(0));
        return out;
    }

    QList<Customer> server_;
    std::vector<Json> requests_;
    QStringList lookedUp_;
    QStringList errors_;
    QList<QVariant> results_;
    int loading_ = 0;
};

TEST_F(SelectCustomerTest, TheFirstLoadAsksForTheFilteredPage) {
    ShopBranch branch;
    branch.shopId = 12;
    struct Case {
        const char* name;
        SelectCustomerArgs args;
        const char* request;
    };
    const Case cases[] = {
        {"all, signed-in shop", {std::nullopt, false, SelectCustomerType::all, false},
         R"({"page":1,"customer_name":"","shop_id":77,"is_pagination":"1","limit":"15","status":1,)"
         R"("has_prepaid_cards":null,"has_prepaid_card_type":null})"},
        {"holders, a branch", {branch, false, SelectCustomerType::hasPrepaidCard, false},
         R"({"page":1,"customer_name":"","shop_id":12,"is_pagination":"1","limit":"15","status":1,)"
         R"("has_prepaid_cards":1,"has_prepaid_card_type":1})"},
        {"without cards", {std::nullopt, true, SelectCustomerType::noPrepaidCard, false},
         R"({"page":1,"customer_name":"","shop_id":77,"is_pagination":"1","limit":"15","status":1,)"
         R"("has_prepaid_cards":0,"has_prepaid_card_type":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests_.clear();
        auto page = open(c.args);
        ASSERT_EQ(requests_.size(), 1u);
        EXPECT_EQ(requests_[0].dump(), c.request);
        EXPECT_EQ(page->list()->count(), 15);
        EXPECT_FALSE(page->bloc()->state().isInit);
    }
}

TEST_F(SelectCustomerTest, WaitingForASearchAsksNothingUntilTheFirstSearch) {
    auto page = open({std::nullopt, false, SelectCustomerType::hasPrepaidCard, true});
    EXPECT_TRUE(requests_.empty());
    EXPECT_TRUE(page->bloc()->state().waitsForSearch());
    EXPECT_TRUE(page->bloc()->state().isLastPage);  // no next page either

    // Even an empty search loads everything, and the card filter of the opening is gone.
    page->searchNow(QString());
    settle(*page);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_TRUE(requests_[0]["has_prepaid_cards"].is_null());
    EXPECT_EQ(page->list()->count(), 15);
    EXPECT_FALSE(page->bloc()->state().waitsForSearch());
}

TEST_F(SelectCustomerTest, PagesAppendWithoutDuplicates) {
    // Customer 15 comes again on page 2; two customers without an id count as one.
    server_.insert(15, server_[14]);
    server_[20].customerId.reset();
    server_[21].customerId.reset();
    auto page = open({});
    page->bloc()->add(SelectCustomerEvent::LoadMore{});
    settle(*page);
    page->bloc()->add(SelectCustomerEvent::LoadMore{});
    settle(*page);
    const QList<std::int64_t> shown = ids(page->bloc()->state().customers);
    EXPECT_EQ(shown.count(15), 1);
    EXPECT_EQ(shown.count(0), 1);
    EXPECT_EQ(shown.size(), 39);
    EXPECT_TRUE(page->bloc()->state().isLastPage);
}

TEST_F(SelectCustomerTest, SelectionIsKeyedByIdAndSurvivesSearches) {
    auto page = open({std::nullopt, true, SelectCustomerType::all, false});
    page->tapRow(2);  // An 3
    settle(*page);
    page->searchNow(QStringLiteral("An 2"));
    settle(*page);
    page->searchNow(QStringLiteral("An 3"));
    settle(*page);
    ASSERT_EQ(page->list()->item(0)->checkState(), Qt::Checked);
    page->tapRow(0);
    settle(*page);
    EXPECT_TRUE(page->bloc()->state().selectedCustomers.isEmpty());

    // Select all takes what is loaded now; a later page is not selected.
    page->searchNow(QString());
    settle(*page);
    page->bloc()->add(SelectCustomerEvent::OnSelectAll{});
    page->bloc()->add(SelectCustomerEvent::LoadMore{});
    settle(*page);
    EXPECT_EQ(page->bloc()->state().selectedCustomers.size(), 15);
    EXPECT_EQ(page->list()->item(20)->checkState(), Qt::Unchecked);
    page->bloc()->add(SelectCustomerEvent::OnDeselectAll{});
    QList<Customer> confirmed{server_[0]};
    page->bloc()->add(SelectCustomerEvent::OnConfirm{[&](const QList<Customer>& c) { confirmed = c; }});
    settle(*page);
    EXPECT_TRUE(confirmed.isEmpty());
}

TEST_F(SelectCustomerTest, AScannedCodeIsLookedUpWithoutSpaces) {
    // Single selection: the customer found is the result at once.
    auto single = open({});
    single->lookUpCode(QStringLiteral(" 0909 000007 "));
    settle(*single);
    ASSERT_EQ(lookedUp_, QStringList{QStringLiteral("0909000007")});
    ASSERT_EQ(results_.size(), 1);
    EXPECT_EQ(results_[0].value<Customer>().customerId, 7);
    EXPECT_EQ(loading_, 0);

    // Multiple selection: toggled, and the page stays.
    results_.clear();
    auto multi = open({std::nullopt, true, SelectCustomerType::all, false});
    multi->lookUpCode(QStringLiteral("0909000007"));
    settle(*multi);
    EXPECT_EQ(ids(multi->bloc()->state().selectedCustomers), QList<std::int64_t>{7});
    multi->lookUpCode(QStringLiteral("0909000007"));
    settle(*multi);
    EXPECT_TRUE(multi->bloc()->state().selectedCustomers.isEmpty());
    EXPECT_TRUE(results_.isEmpty());

    multi->lookUpCode(QStringLiteral("unknown"));
    settle(*multi);
    EXPECT_EQ(errors_.back(), QStringLiteral("Không tìm thấy khách hàng"));
    EXPECT_EQ(loading_, 0);
}

TEST_F(SelectCustomerTest, AFailedLoadEndsTheFirstLoadAndKeepsTheList) {
    auto failing = env();
    failing.getListCustomer = [](Json) -> QCoro::Task<PagedList<Customer>> {
        throw std::runtime_error("Máy chủ bận");
        co_return PagedList<Customer>{};
    };
    SelectCustomerPage broken({}, failing);
    ASSERT_TRUE(widget_test::spinUntil([&] { return !broken.bloc()->state().isInit; }));
    EXPECT_FALSE(broken.bloc()->state().isLoading);
    EXPECT_TRUE(broken.bloc()->state().customers.isEmpty());
    EXPECT_EQ(errors_.back(), QStringLiteral("Máy chủ bận"));
}

TEST(ManageCustomerRoutesTest, NamesAreMatchedExactly) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    for (const char* name : {"/select_customer", "/add_customer_page"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ManageCustomerRoutes::generate({QString::fromLatin1(name), {}}));
    }
    for (const char* name : {"/select_customerx", "/add_customer_group_page", "/Select_customer", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ManageCustomerRoutes::generate({QString::fromLatin1(name), {}}));
    }
    SelectCustomerArgs args;
    args.isMultiSelect = true;
    args.skipInitialLoad = true;  // nothing is asked of the server
    const auto route = ManageCustomerRoutes::generate(
        {QString::fromLatin1(ManageCustomerRoutes::kSelectCustomer), QVariant::fromValue(args)});
    ASSERT_TRUE(route);
    std::unique_ptr<QWidget> page(route->builder(route->settings));
    auto* picker = qobject_cast<SelectCustomerPage*>(page.get());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->args().isMultiSelect);
    EXPECT_THROW(route->builder({QString::fromLatin1(ManageCustomerRoutes::kSelectCustomer), QVariant(7)}),
                 std::invalid_argument);
}

}  // namespace
