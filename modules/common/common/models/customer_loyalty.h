#pragma once

#include <optional>
#include <tuple>

// A customer's points for one order: the balance, what may be spent on the order and what the
// cashier chose to spend, each with its money value, and the prepaid-card balance.
struct CustomerLoyalty {
    double totalPoint = 0;
    std::optional<double> availablePoint;
    std::optional<double> availablePrice;
    std::optional<double> applicablePoint;
    std::optional<double> applicablePrice;
    std::optional<double> prepaidBalance;

    auto props() const {
        return std::tie(totalPoint, availablePoint, availablePrice, applicablePoint, applicablePrice,
                        prepaidBalance);
    }
    friend bool operator==(const CustomerLoyalty& a, const CustomerLoyalty& b) {
        return a.props() == b.props();
    }

    // `totalPoint` and `prepaidBalance` are always kept; each given value replaces its field.
    struct Changes {
        std::optional<std::optional<double>> applicablePoint;
        std::optional<std::optional<double>> applicablePrice;
        std::optional<std::optional<double>> availablePoint;
        std::optional<std::optional<double>> availablePrice;
    };
    CustomerLoyalty copyWith(const Changes& changes) const {
        CustomerLoyalty next = *this;
        if (changes.applicablePoint) next.applicablePoint = *changes.applicablePoint;
        if (changes.applicablePrice) next.applicablePrice = *changes.applicablePrice;
        if (changes.availablePoint) next.availablePoint = *changes.availablePoint;
        if (changes.availablePrice) next.availablePrice = *changes.availablePrice;
        return next;
    }
};
