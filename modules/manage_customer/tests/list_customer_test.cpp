#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QListWidget>

#include "manage_customer/list_customer/customer_page.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

// The list against a fake server of 20 customers (ids 1..20); deletions go through the fake's
// debt check and delete answers.
class ListCustomerTest : public ::testing::Test {
protected:
    ListCustomerEnvironment env() {
        ListCustomerEnvironment e;
        e.getListCustomer = [this](Json filter) -> QCoro::Task<PagedList<Customer>> {
            requests_.push_back(filter);
            if (failList_) throw std::runtime_error("Máy chủ bận");
            const int page = filter.value("page", 1);
            PagedList<Customer> answer;
            answer.items = server_.mid((page - 1) * 15, 15);
            answer.currentPage = page;
            answer.totalPage = 2;
            co_return answer;
        };
        e.checkCustomerDebt = [this](Json body) -> QCoro::Task<bool> {
            debtChecks_.push_back(body);
            co_return owes_;
        };
        e.deleteCustomer = [this](Json body) -> QCoro::Task<bool> {
            deletes_.push_back(body);
            co_return deleteAnswer_;
        };
        e.signedInShop = [] { return std::optional<std::int64_t>(77); };
        e.mayDelete = [this] { return mayDelete_; };
        e.confirmDelete = [this](const Customer&) -> QCoro::Task<bool> { co_return confirm_; };
        e.showLoading = [this] { ++loading_; };
        e.closeLoading = [this] { --loading_; };
        e.showError = [this](const QString& m) { errors_.push_back(m); };
        e.showSuccess = [this](const QString& m) { successes_.push_back(m); };
        return e;
    }
    void SetUp() override {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        for (int i = 1; i <= 20; ++i) {
            Customer c;
            c.customerId = i;
            c.name = QStringLiteral("An %1").arg(i);
            server_.push_back(c);
        }
    }
    std::unique_ptr<CustomerPage> open() {
        auto page = std::make_unique<CustomerPage>(std::nullopt, env());
        settle(*page);
        return page;
    }
    void settle(CustomerPage& page) {
        widget_test::spin();
        ASSERT_TRUE(widget_test::spinUntil([&] { return !page.bloc()->isProcessing(); }));
        widget_test::spin();
    }
    QList<std::int64_t> shown(const CustomerPage& page) const {
        QList<std::int64_t> ids;
        for (const Customer& c : page.bloc()->state().listCustomer.data) ids.push_back(c.customerId.value_or(0));
        return ids;
    }

    QList<Customer> server_;
    std::vector<Json> requests_, debtChecks_, deletes_;
    bool failList_ = false, owes_ = false, deleteAnswer_ = true, mayDelete_ = true, confirm_ = true;
    QStringList errors_, successes_;
    int loading_ = 0;
};

TEST_F(ListCustomerTest, OpeningSendsOneFirstPageRequest) {
    auto page = open();
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].dump(),
              R"({"page":1,"customer_name":"","shop_id":77,"group_id":null,"sort":"1","is_pagination":"1","limit":"15"})");
    EXPECT_EQ(page->list()->count(), 15);
    page->search(QStringLiteral("An 1"));
    settle(*page);
    EXPECT_EQ(requests_.back()["customer_name"], "An 1");
    EXPECT_EQ(requests_.back()["page"], 1);
}

TEST_F(ListCustomerTest, SavedCustomersGoToTheTopWithoutARequest) {
    auto page = open();
    Customer edited = server_[4];
    edited.name = QStringLiteral("An năm");
    page->bloc()->add(ListCustomerEvent::AddCustomer{edited});
    settle(*page);
    const QList<std::int64_t> ids = shown(*page);
    EXPECT_EQ(ids.front(), 5);
    EXPECT_EQ(ids.count(5), 1);
    EXPECT_EQ(requests_.size(), 1u);
}

TEST_F(ListCustomerTest, AFailedLoadLeavesAnEmptyFullList) {
    failList_ = true;
    auto page = open();
    EXPECT_TRUE(page->bloc()->state().listCustomer.data.isEmpty());
    EXPECT_TRUE(page->bloc()->state().listCustomer.isFull);
    EXPECT_FALSE(page->bloc()->state().listCustomer.isLoading);
    EXPECT_EQ(errors_.back(), QStringLiteral("Máy chủ bận"));
}

TEST_F(ListCustomerTest, ACustomerLeavesTheListOnlyWhenTheServerDeletedIt) {
    struct Case {
        const char* name;
        bool mayDelete, confirm, owes, answer;
        std::size_t deleteRequests;
        bool removed;
        const char* message;
    };
    const Case cases[] = {
        {"no right", false, true, false, true, 0, false, nullptr},
        {"not confirmed", true, false, false, true, 0, false, nullptr},
        {"still owes", true, true, true, true, 0, false, "Tồn tại công nợ chưa được thanh toán!"},
        {"server kept it", true, true, false, false, 1, false, "Đã xảy ra lỗi. Vui lòng thử lại."},
        {"deleted", true, true, false, true, 1, true, "Xóa khách hàng thành công"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayDelete_ = c.mayDelete;
        confirm_ = c.confirm;
        owes_ = c.owes;
        deleteAnswer_ = c.answer;
        deletes_.clear();
        errors_.clear();
        successes_.clear();
        auto page = open();
        page->deleteRow(2);
        settle(*page);
        EXPECT_EQ(deletes_.size(), c.deleteRequests);
        EXPECT_EQ(!shown(*page).contains(3), c.removed);
        const QStringList said = errors_ + successes_;
        EXPECT_EQ(said.isEmpty() ? QString() : said.back(), c.message ? QString::fromUtf8(c.message) : QString());
        EXPECT_EQ(loading_, 0);
        if (!deletes_.empty()) {
            EXPECT_EQ(deletes_[0].dump(), R"({"id":"3"})");
        }
    }
}

TEST_F(ListCustomerTest, ADoubleTapOnDeleteAsksTheServerOnce) {
    auto page = open();
    page->deleteRow(0);
    page->deleteRow(0);
    settle(*page);
    EXPECT_EQ(debtChecks_.size(), 1u);
    EXPECT_EQ(deletes_.size(), 1u);
}

}  // namespace
