#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "common/enums/enum_table.h"
#include "common/json.h"

// The cashier actions that may need a one-time-code approval; the keys are sent and stored.
enum class SmartOtpAction {
    reprintKitchen,
    reprintPaidBill,
    editOrCancelOrderedProduct,
    discountBill,
    changeProductSellingPrice,
    cancelBillAfterTempPrintOrPayment,
};
template <>
struct EnumTable<SmartOtpAction> {
    static constexpr std::string_view typeName = "SmartOtpAction";
    using T = SmartOtpAction;
    static constexpr std::array rows = {
        EnumKeyRow<T>{T::reprintKitchen, "reprintKitchen", "reprint_kitchen"},
        EnumKeyRow<T>{T::reprintPaidBill, "reprintPaidBill", "reprint_paid_bill"},
        EnumKeyRow<T>{T::editOrCancelOrderedProduct, "editOrCancelOrderedProduct",
                      "edit_or_cancel_ordered_product"},
        EnumKeyRow<T>{T::discountBill, "discountBill", "discount_bill"},
        EnumKeyRow<T>{T::changeProductSellingPrice, "changeProductSellingPrice",
                      "change_product_selling_price"},
        EnumKeyRow<T>{T::cancelBillAfterTempPrintOrPayment, "cancelBillAfterTempPrintOrPayment",
                      "cancel_bill_after_temp_print_or_payment"},
    };
};

// The shop's settings of one-time-code approval of sensitive cashier actions. Holds no secret:
// the key codes are made from is a separate field of the shop options.
struct SmartOtpSettingDto {
    using Actions = QList<std::pair<SmartOtpAction, bool>>;

    bool enabled = true;
    std::int64_t otpDurationSeconds = 60;
    Actions allowedActions = defaultActions();

    // Every action on, in the order the actions are declared.
    static Actions defaultActions();

    // An absent, empty or unreadable text gives the default settings.
    static SmartOtpSettingDto parseJsonToObject(const std::optional<QString>& text);
    static SmartOtpSettingDto fromJson(const Json& map);
    Json toJson() const;
    // The JSON text of toJson(), or the empty text when it cannot be written.
    QString parseToStringJson() const;
    // False while approval is off; otherwise the action's flag, its default when unlisted.
    bool isActionEnabled(SmartOtpAction action) const;

    bool operator==(const SmartOtpSettingDto&) const = default;
};
