#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "manage_customer/add_customer/add_customer_page.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

CustomerGroup addCustomerTestGroup(std::int64_t id, const char* name, std::int64_t defaultFlg) {
    CustomerGroup g;
    g.groupId = id;
    g.groupName = QString::fromUtf8(name);
    g.defaultFlg = defaultFlg;
    return g;
}

// The form against a fake customer service that records what it is sent.
class AddCustomerTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
    AddCustomerEnvironment env() {
        AddCustomerEnvironment e;
        e.getListCustomerGroup = [this](Json filter) -> QCoro::Task<QList<CustomerGroup>> {
            groupFilters_.push_back(filter);
            if (failGroups_) throw std::runtime_error("Không tải được nhóm");
            // A copy: GCC moves a member named in co_return.
            QList<CustomerGroup> groups = groups_;
            co_return groups;
        };
        e.addCustomer = [this](Json customer) -> QCoro::Task<Customer> {
            added_.push_back(customer);
            Customer saved = Customer::fromJson(customer);
            saved.customerId = 9001;
            co_return saved;
        };
        e.updateCustomer = [this](Customer customer) -> QCoro::Task<Customer> {
            updated_.push_back(customer);
            Customer kept = customer;
            co_return kept;
        };
        e.signedInShop = [] { return std::optional<std::int64_t>(77); };
        e.showLoading = [this] { ++loading_; };
        e.closeLoading = [this] { --loading_; };
        e.showError = [this](const QString& m) { errors_.push_back(m); };
        e.showSuccess = [this](const QString& m) { successes_.push_back(m); };
        return e;
    }
    std::unique_ptr<AddCustomerPage> open(AddCustomerArgs args) {
        args.onSaved = [this](const Customer& c) { saved_.push_back(c); };
        auto page = std::make_unique<AddCustomerPage>(args, env());
        settle(*page);
        return page;
    }
    void settle(AddCustomerPage& page) {
        widget_test::spin();
        ASSERT_TRUE(widget_test::spinUntil([&] { return !page.bloc()->isProcessing(); }));
        widget_test::spin();
    }
    static Customer stored() {
        Customer c;
        c.customerId = 7004;
        c.name = QStringLiteral("Khách hàng 4");
        c.tel = QStringLiteral("0909000004");
        c.groupid = 999;  // a group this list does not show
        c.groupName = QStringLiteral("Khách sỉ");
        c.status = 1;
        c.customerSex = 0;
        c.allowDebtPercent = 20;
        c.token = QStringLiteral("customer-token");
        c.wholeRecord = true;
        return c;
    }

    QList<CustomerGroup> groups_{addCustomerTestGroup(301, "Khách lẻ", 1),
                                 addCustomerTestGroup(302, "Khách VIP", 0)};
    bool failGroups_ = false;
    std::vector<Json> groupFilters_;
    std::vector<Json> added_;
    std::vector<Customer> updated_;
    std::vector<Customer> saved_;
    QStringList errors_, successes_;
    int loading_ = 0;
};

TEST_F(AddCustomerTest, TheGroupAFormOpensWith) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> customerGroup;  // none: a new customer
        std::optional<std::int64_t> chosen;
        std::int64_t sent;
    };
    const Case cases[] = {
        {"new customer: the default group", std::nullopt, 301, 301},
        {"listed group", 302, 302, 302},
        {"unlisted group is kept, not replaced by the default", 999, std::nullopt, 999},
        {"no group: the default", 0, 301, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        added_.clear();
        updated_.clear();
        AddCustomerArgs args;
        if (c.customerGroup) {
            Customer customer = stored();
            customer.groupid = *c.customerGroup;
            args.customer = customer;
        }
        auto page = open(args);
        const auto& group = page->bloc()->state().group;
        EXPECT_EQ(group ? group->groupId : std::nullopt, c.chosen);
        CustomerFormTexts texts = page->texts();
        texts.name = QStringLiteral("Khách mới");
        page->setTexts(texts);
        page->save();
        settle(*page);
        const std::optional<std::int64_t> sent =
            c.customerGroup ? updated_.at(0).groupid : std::optional<std::int64_t>(added_.at(0)["groupid"].get<std::int64_t>());
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(AddCustomerTest, AnEditFillsTheFormAndSendsNoToken) {
    ShopBranch branch;
    branch.shopId = 77;
    branch.token = QStringLiteral("branch-access-token");
    AddCustomerArgs args;
    args.customer = stored();
    args.selectedBranch = branch;
    auto page = open(args);
    EXPECT_EQ(groupFilters_.at(0).dump(), R"({"customer_flg":1,"sort":"1","shop_id":77})");
    EXPECT_EQ(page->texts().name, QStringLiteral("Khách hàng 4"));
    EXPECT_EQ(page->texts().debtPercent, QStringLiteral("20"));
    page->save();
    settle(*page);
    ASSERT_EQ(updated_.size(), 1u);
    EXPECT_NE(updated_[0].token, QStringLiteral("branch-access-token"));
    EXPECT_EQ(updated_[0].toJson().dump().find("branch-access-token"), std::string::npos);
    EXPECT_EQ(updated_[0].customerId, 7004);
    EXPECT_EQ(successes_.back(), QStringLiteral("Cập nhật khách hàng thành công"));
    ASSERT_EQ(saved_.size(), 1u);

    // A new customer's body carries no token of the branch either.
    AddCustomerArgs fresh;
    fresh.selectedBranch = branch;
    auto form = open(fresh);
    CustomerFormTexts texts;
    texts.name = QStringLiteral("Khách mới");
    form->setTexts(texts);
    form->save();
    settle(*form);
    ASSERT_EQ(added_.size(), 1u);
    EXPECT_EQ(added_[0].dump().find("branch-access-token"), std::string::npos);
    EXPECT_EQ(added_[0]["shop_id"], 77);
}

TEST_F(AddCustomerTest, AFormThatFailedToLoadRefusesToSave) {
    failGroups_ = true;
    AddCustomerArgs args;
    args.customer = stored();
    auto page = open(args);
    EXPECT_EQ(errors_.back(), QStringLiteral("Không tải được nhóm"));
    EXPECT_TRUE(page->texts().name.isEmpty());  // never filled
    page->save();
    settle(*page);
    EXPECT_TRUE(updated_.empty());
    EXPECT_TRUE(saved_.empty());
    EXPECT_EQ(loading_, 0);
}

TEST_F(AddCustomerTest, EntriesAreCheckedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        std::function<void(CustomerFormTexts&)> change;
        const char* error;  // none: it passes
    };
    const Case cases[] = {
        {"empty phone", [](CustomerFormTexts& t) { t.tel.clear(); }, nullptr},
        {"ten digits", [](CustomerFormTexts& t) { t.tel = QStringLiteral("0909123456"); }, nullptr},
        {"five digits", [](CustomerFormTexts& t) { t.tel = QStringLiteral("09091"); }, "Số điện thoại không đúng định dạng"},
        {"identity of 11 digits", [](CustomerFormTexts& t) { t.identificationNumber = QStringLiteral("01234567890"); },
         "Số CCCD không hợp lệ"},
        {"debt percent 150", [](CustomerFormTexts& t) { t.debtPercent = QStringLiteral("150"); }, "Tối đa 100%"},
        {"debt percent 100", [](CustomerFormTexts& t) { t.debtPercent = QStringLiteral("100"); }, nullptr},
        {"no name", [](CustomerFormTexts& t) { t.name = QStringLiteral("  "); }, "Vui lòng nhập họ tên"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerFormTexts texts;
        texts.name = QStringLiteral("An");
        c.change(texts);
        const std::optional<QString> problem = AddCustomerBloc::validate(texts);
        EXPECT_EQ(problem.value_or(QString()), c.error ? QString::fromUtf8(c.error) : QString());
    }
    // An empty debt percent keeps the customer's own.
    AddCustomerArgs args;
    args.customer = stored();
    auto page = open(args);
    CustomerFormTexts texts = page->texts();
    texts.debtPercent.clear();
    EXPECT_EQ(page->bloc()->build(texts).allowDebtPercent, 20.0);
}

TEST_F(AddCustomerTest, ADoubleTapSavesOnce) {
    auto page = open({});
    CustomerFormTexts texts;
    texts.name = QStringLiteral("Khách mới");
    page->setTexts(texts);
    page->save();
    page->save();
    settle(*page);
    EXPECT_EQ(added_.size(), 1u);
}

}  // namespace
