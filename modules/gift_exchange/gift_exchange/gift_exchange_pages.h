#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

#include "data/customer/customer_points.h"
#include "data/entities/customer/customer.h"
#include "gift_exchange/gift_exchange_history.h"
#include "gift_exchange/gift_exchange_routes.h"

class QLabel;
class QListWidget;
class QPushButton;
class QComboBox;
class QTabBar;
class QVBoxLayout;
class GiftExchangeBloc;
struct GiftExchangeEnvironment;

// The customer bar: a search box without a customer, the customer's name, phone, points and
// card rank with one.
class CustomerBar : public QWidget {
    Q_OBJECT
public:
    CustomerBar(std::function<void(std::optional<Customer>)> onChange, bool showClear, QWidget* parent = nullptr);
    void setCustomer(const std::optional<Customer>& customer, const std::optional<EarnPointsDto>& points);

private:
    std::function<void(std::optional<Customer>)> onChange_;
    bool showClear_ = true;
    QLabel* text_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* clear_ = nullptr;
};

// The shop's exchange programmes; a tap opens one that has started.
class GiftExchangeListPage : public QWidget {
    Q_OBJECT
public:
    explicit GiftExchangeListPage(QWidget* parent = nullptr);
    // Opens a programme; refused before its start, ignored without a readable start date.
    void openProgram(const GiftExchangeDto& program);

private:
    QCoro::Task<void> load(bool refresh);
    QList<GiftExchangeDto> programs_;
    int page_ = 0;
    bool full_ = false;
    bool loading_ = false;
    QListWidget* list_ = nullptr;
    QPushButton* more_ = nullptr;
};

// The exchange of one programme: customer, categories, gifts with their quantities and totals.
class GiftExchangePage : public QWidget {
    Q_OBJECT
public:
    explicit GiftExchangePage(GiftExchangePageArgs args, QWidget* parent = nullptr);
    GiftExchangePage(GiftExchangePageArgs args, GiftExchangeEnvironment env, QWidget* parent = nullptr);
    ~GiftExchangePage() override;
    GiftExchangeBloc* bloc() const;
    QPushButton* exchangeButton() const { return exchange_; }

private:
    void build();
    void render();

    QPointer<GiftExchangeBloc> bloc_;
    CustomerBar* customer_ = nullptr;
    QTabBar* categories_ = nullptr;
    QWidget* gifts_ = nullptr;
    QVBoxLayout* giftRows_ = nullptr;
    QLabel* totals_ = nullptr;
    QPushButton* cart_ = nullptr;
    QPushButton* exchange_ = nullptr;
    QPushButton* more_ = nullptr;
};

// The cart of the exchange page's state machine, which it borrows and never closes.
class GiftExchangeCartPage : public QWidget {
    Q_OBJECT
public:
    explicit GiftExchangeCartPage(GiftExchangeBloc* bloc, QWidget* parent = nullptr);

private:
    void render();
    QPointer<GiftExchangeBloc> bloc_;
    QVBoxLayout* rows_ = nullptr;
    QLabel* totals_ = nullptr;
    QPushButton* exchange_ = nullptr;
};

// A customer's point history in a date range, all entries or only earnings or spendings.
class GiftExchangeHistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit GiftExchangeHistoryPage(QWidget* parent = nullptr);

private:
    QCoro::Task<void> reload();
    std::optional<Customer> customer_;
    std::optional<EarnPointsDto> points_;
    GiftExchangeHistoryType type_ = GiftExchangeHistoryType::all;
    int days_ = 7;
    CustomerBar* bar_ = nullptr;
    QListWidget* list_ = nullptr;
    QComboBox* range_ = nullptr;
    std::uint64_t generation_ = 0;
};
