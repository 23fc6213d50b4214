#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "common/enums/enum_table.h"

// The kinds of master data a device can be told to download again. `id` is the number the server
// sends in the "type" of a reminder's "data_push" entry and accepts as "push_type"; it is the
// position in this order plus one, and it is stored in the preference "syncReminder": frozen.
enum class SyncDataType {
    employeeGroup,
    paymentMethod,
    moneyFundGroup,
    unit,
    orderType,
    productGroup,
    listInventory,
    historyShift,
    product,
    area,
    table,
    shopSetting,
    employee,
    orderStatus,
    workShift,
    printTemplate,
    printSetting,
    commission,
    promotion,
    printTemplateForm,
    saleSetting,
    staffCollaborator,
    customerGroup,
    menu,
    treatmentCard,
    printerSetting,
    saleChannel,
    saleDevice,
    rolePermission,
    decentralization,
    invoiceSetting,
    deviceOptions,
    shopLogo,
    deviceInformation,
    webOrderSetting,
    keyZentilShard
};

template <>
struct EnumTable<SyncDataType> {
    static constexpr std::string_view typeName = "SyncDataType";
    using T = SyncDataType;
    using R = EnumIdTitleRow<T>;
    static constexpr std::array rows = {
        R{T::employeeGroup, "employeeGroup", 1, {"staffGroup", "Nhóm nhân viên"}},
        R{T::paymentMethod, "paymentMethod", 2, {"paymentMethod", "Phương thức thanh toán"}},
        R{T::moneyFundGroup, "moneyFundGroup", 3, {"fundGroup", "Nhóm quỹ tiền"}},
        R{T::unit, "unit", 4, {"measurementUnit", "Đơn vị tính"}},
        R{T::orderType, "orderType", 5, {"orderType", "Loại đơn hàng"}},
        R{T::productGroup, "productGroup", 6, {"productServiceGroup", "Nhóm sản phẩm dịch vụ"}},
        R{T::listInventory, "listInventory", 7, {"warehouseList", "Danh sách kho"}},
        R{T::historyShift, "historyShift", 8, {"historyOpenCloseShift", "Lịch sử đóng mở ca"}},
        R{T::product, "product", 9, {"productServiceList", "Danh sách sản phẩm dịch vụ"}},
        R{T::area, "area", 10, {"area", "Khu vực"}},
        R{T::table, "table", 11, {"table", "Bàn"}},
        R{T::shopSetting, "shopSetting", 12, {"storeSettings", "Thiết lập cửa hàng"}},
        R{T::employee, "employee", 13, {"listStaff", "Danh sách nhân viên"}},
        R{T::orderStatus, "orderStatus", 14, {"bookingStatus", "Trạng thái lịch hẹn"}},
        R{T::workShift, "workShift", 15, {"storeShift", "Ca làm việc cửa hàng"}},
        R{T::printTemplate, "printTemplate", 16, {"shopPrintTemplate", "Mẫu in của shop"}},
        R{T::printSetting, "printSetting", 17, {"updatePrintSettings", "Cập nhật thiết lập in"}},
        R{T::commission,
          "commission",
          18,
          {"employeeWorkInfo", "Thông tin làm việc của nhân viên"}},
        R{T::promotion, "promotion", 19, {"promotion", "Khuyến mãi"}},
        R{T::printTemplateForm, "printTemplateForm", 20, {"receiptTemplate", "Mẫu in phiếu"}},
        R{T::saleSetting, "saleSetting", 21, {"salesSetup", "Thiết lập bán hàng"}},
        R{T::staffCollaborator,
          "staffCollaborator",
          22,
          {"employeeList", "Danh sách nhân viên, cộng tác viên"}},
        R{T::customerGroup,
          "customerGroup",
          23,
          {"customerPartnerGroup", "Nhóm khách hàng, đối tác"}},
        R{T::menu, "menu", 24, {"", "Menu"}},
        R{T::treatmentCard,
          "treatmentCard",
          25,
          {"treatmentAndPrepaidCard", "Liệu trình và thẻ trả trước"}},
        R{T::printerSetting, "printerSetting", 26, {"setupPrinter", "Thiết lập máy in"}},
        R{T::saleChannel, "saleChannel", 27, {"salesChannel", "Kênh bán hàng"}},
        R{T::saleDevice, "saleDevice", 28, {"storeDevices", "Thiết bị của cửa hàng"}},
        R{T::rolePermission, "rolePermission", 29, {"rolePermission", "Vai trò phân quyền"}},
        R{T::decentralization,
          "decentralization",
          30,
          {"permissionSettings", "Thiết lập phân quyền"}},
        R{T::invoiceSetting,
          "invoiceSetting",
          31,
          {"eInvoiceSettings", "Thiết lập hoá đơn điện tử"}},
        R{T::deviceOptions, "deviceOptions", 32, {"deviceOptions", "Tùy chọn thiết bị"}},
        R{T::shopLogo, "shopLogo", 33, {"updateStoreLogo", "Cập nhật logo cửa hàng"}},
        R{T::deviceInformation,
          "deviceInformation",
          34,
          {"connectionInformation", "Thông tin kết nối"}},
        R{T::webOrderSetting, "webOrderSetting", 35, {"webOrderSettings", "Thiết lập Web Order"}},
        R{T::keyZentilShard, "keyZentilShard", 36, {"zentilSharedKey", "Key Zentil Shared"}},
    };
};

constexpr std::optional<SyncDataType> syncDataTypeFromId(std::int64_t id) {
    return enumFromId<SyncDataType>(id);
}

// The kinds a kitchen-display device syncs.
inline QList<SyncDataType> syncDataTypesSupportKDS() {
    return {SyncDataType::employee,    SyncDataType::product,     SyncDataType::productGroup,
            SyncDataType::orderStatus, SyncDataType::saleSetting, SyncDataType::deviceOptions};
}
