#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/models/customer_loyalty.h"
#include "data/entities/order/payment_method_dto.h"

class QLabel;
namespace QCoro {
template <typename T>
class Task;
}

// What the customer bar shows of a customer; the owning screen fills it from its own records.
struct CartCustomerView {
    std::optional<std::int64_t> id;  // none or 0: no customer
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> image;
    std::optional<QString> group;
    std::optional<double> points;
    std::optional<double> debt;
    std::optional<QString> scanCardId;        // the prepaid card's scan id
    std::optional<QString> customerUsername;  // an account name; also offers the prepaid tag

    bool isCustomer() const { return id && *id != 0; }
    friend bool operator==(const CartCustomerView&, const CartCustomerView&) = default;
};

// How the bar reaches the customer pages, which live in later modules. Each completes with the
// customer chosen, created or updated, or none when closed without one.
struct CartCustomerPages {
    std::function<QCoro::Task<std::optional<CartCustomerView>>(QWidget*)> selectCustomer;
    std::function<QCoro::Task<std::optional<CartCustomerView>>(QWidget*)> addCustomer;
    // The detail page: an update gives the customer, a deletion gives none; closing without
    // either gives no answer at all (the outer optional empty).
    std::function<QCoro::Task<std::optional<std::optional<CartCustomerView>>>(
        QWidget*, const CartCustomerView&)>
        openDetail;
    std::function<void(const QString&)> showToastError;

    // The pages the application binds at start-up (the customer module comes after this one);
    // the screens' standard environments take them.
    static void setApplicationPages(CartCustomerPages pages);
    static const CartCustomerPages& applicationPages();
};

// The customer of an order or booking: a search field that opens the customer picker (with an
// add-customer button) while there is none; the picture, name, phone and points with a remove
// button once there is one; on the payment screens also the points used and the prepaid card.
// It changes no order: every choice goes to `onChanged`.
class SCCustomerBar : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        std::optional<CartCustomerView> customer;
        double avatarSize = 36;
        bool hideWhenEmpty = false;
        std::optional<double> height;
        bool canRemove = false;
        bool showDivider = false;
        std::function<void(std::optional<CartCustomerView>)> onChanged;
        std::optional<CustomerLoyalty> loyalty;
        std::function<void()> onRemovePoints;
        std::function<void(const QString& scanCardId)> onUsePrepaidCard;
        QWidget* placeholder = nullptr;
        bool canOpenDetail = false;
        QList<PaymentMethodDto> paymentMethods;
        CartCustomerPages pages;
    };
    explicit SCCustomerBar(Settings settings, QWidget* parent = nullptr);

    // "<phone> | <points> điểm", or the phone alone without loyalty.
    static QString secondLine(const CartCustomerView& customer,
                              const std::optional<CustomerLoyalty>& loyalty);
    // Whether a treatment card of this customer already pays part of the order.
    static bool paidByOwnTreatmentCard(const CartCustomerView& customer,
                                       const QList<PaymentMethodDto>& payments);

    void openPicker();
    void openAddCustomer();
    void openDetail();
    void remove();
    void usePrepaidCard();

private:
    void buildCustomerRow(QWidget* row);
    void buildSearchRow(QWidget* row);
    void toast(const QString& text) const;

    Settings s_;
};
