#include "common/menu/component_catalog.h"

#include "common/session/permission_ext.h"
#include "common/utils/text_ref.h"

namespace {

struct ComponentCatalogRow {
    Component component;
    const char* icon;
    QRgb color;
    TextRef title;
    bool isNew;
    std::function<bool()> check;
};

std::function<bool()> componentCatalogCheck(Permission permission) {
    return [permission] { return PermissionExt::checkAndNoti(permission); };
}

std::map<Component, ComponentBaseDescription> buildComponentCatalog() {
    const std::vector<ComponentCatalogRow> rows = {
        {Component::buyPaper, "assets/svg/buy_paper.svg", 0xFFD42FA8, {"buyPaper", "Mua giấy"}, false, {}},
        {Component::atCounter, "assets/svg/at_counter.svg", 0xFF109A47, {"atCounter", "Tại quầy"}, false, {}},
        {Component::atTable, "assets/svg/at_table.svg", 0xFFE84A5F, {"atTable", "Tại bàn"}, false, {}},
        {Component::quickPayment, "assets/svg/increase-decrease-line.svg", 0xFFFF8832,
         {"fastPayment", "Thanh toán nhanh"}, true, {}},
        {Component::orderHistory, "assets/svg/bill.svg", 0xFFFF32EA, {"orders", "Đơn hàng"}, false, {}},
        {Component::reservation, "assets/svg/calendar-line.svg", 0xFF6371E1, {"reservation", "Đặt lịch"}, false, {}},
        {Component::cashBook, "assets/svg/cash_book.svg", 0xFF82B1FF, {"cashBook", "Sổ quỹ"}, false, {}},
        {Component::report, "assets/svg/report.svg", 0xFFFB7C0A, {"report", "Báo cáo"}, false, {}},
        {Component::revenueExpense, "assets/svg/revenue_expense.svg", 0xFF00A43B,
         {"cashRevenueAndExpenditure", "Thu chi tiền mặt"}, false,
         // One notice for the pair, never one per key.
         [] {
             return PermissionExt::checkAndNoti(Permission::viewReceiptPaymentList |
                                                Permission::cashManagement);
         }},
        {Component::prepaidCard, "assets/svg/bank-card-line.svg", 0xFFFD9C1D, {"prepaidCard", "Thẻ trả trước"}, false, {}},
        {Component::orderCycle, "assets/svg/file-paper-line.svg", 0xFFFF3838, {"orderCycle", "Hóa đơn định kỳ"}, false, {}},
        {Component::eInvoice, "assets/svg/orders.svg", 0xFFFB7C0A, {"eInvoice", "Hóa đơn điện tử"}, false, {}},
        {Component::purchaseOrder, "assets/svg/purcharse_order.svg", 0xFF00A43B,
         {"purchaseReceipt", "Phiếu mua hàng"}, false, componentCatalogCheck(Permission::viewPurchaseOrderList)},
        {Component::importGoods, "assets/svg/import.svg", 0xFF0039A4, {"importGoods", "Nhập hàng"}, false,
         componentCatalogCheck(Permission::viewGoodsReceiptList)},
        {Component::exportGoods, "assets/svg/export.svg", 0xFFFF3838, {"exportGoods", "Xuất hàng"}, false,
         componentCatalogCheck(Permission::viewGoodsIssueList)},
        {Component::warehouse, "assets/svg/warehouse.svg", 0xFF5801F0, {"inventory", "Tồn kho"}, false,
         componentCatalogCheck(Permission::viewInventoryReport)},
        {Component::inventoryCheck, "assets/svg/inventory.svg", 0xFFF99400, {"inventoryCheck", "Kiểm kê"}, false,
         componentCatalogCheck(Permission::viewStockTakeList)},
        {Component::transfer, "assets/svg/transfer.svg", 0xFF5801F0, {"warehouseTransfer", "Chuyển kho"}, false,
         componentCatalogCheck(Permission::viewGoodsIssueList)},
        {Component::warehouseList, "assets/svg/list_warehouse.svg", 0xFF335CFF, {"listWarehouse", "Danh sách kho"}, false, {}},
        {Component::onOffProduct, "assets/svg/on_off_product.svg", 0xFF03A9F4, {"itemStatus", "Trạng thái món"}, false, {}},
        {Component::online, "assets/svg/shopping_bag_line.svg", 0xFFFF8832, {"omniChannel", "Đa kênh"}, false, {}},
        {Component::orderAutomationSettings, "assets/svg/setting.svg", 0xFF4148C4,
         {"orderAutomationComponentTitle", "Tự động hoá đơn online"}, false, {}},
        {Component::share, "assets/svg/share.svg", 0xFF3877FF, {"share", "Chia sẻ"}, false, {}},
        {Component::customer, "assets/svg/customer.svg", 0xFFFC732B, {"customer", "Khách hàng"}, false, {}},
        {Component::product, "assets/svg/product.svg", 0xFF4148C4, {"product", "Sản phẩm"}, false, {}},
        {Component::staff, "assets/svg/staff.svg", 0xFF00A43B, {"staff", "Nhân viên"}, false, {}},
        {Component::promotion, "assets/svg/promotion.svg", 0xFFFF3838, {"promotion", "Khuyến mãi"}, false, {}},
        {Component::exchangeGift, "assets/svg/exchange_gift.svg", 0xFFEA4244, {"exchangeGift", "Đổi quà"}, false, {}},
        {Component::utilities, "assets/svg/utilities.svg", 0xFF4148C4, {"utilities", "Tiện ích"}, false, {}},
        {Component::sync, "assets/svg/sync.svg", 0xFFDC2675, {"sync", "Đồng bộ"}, false, {}},
        {Component::handbook, "assets/svg/hand_book.svg", 0xFF448AFF, {"handBook", "Cẩm nang"}, true, {}},
        {Component::setting, "assets/svg/setting.svg", 0xFFFF8832, {"setting", "Cài đặt"}, false, {}},
        {Component::taxDeclaration, "assets/svg/draft_line.svg", 0xFF5F73EB, {"taxDeclaration", "Kê khai thuế"}, true, {}},
        {Component::createTreatment, "assets/svg/add_treatment.svg", 0xFFCE43AB,
         {"createTreatmentPlan", "Tạo liệu trình"}, false, {}},
        {Component::smartOtpDisplay, "assets/svg/otp.svg", 0xFF4148C4, {"smartOtpDisplayTitle", "Cấp mã PIN"}, false, {}},
        {Component::smartOtpConfig, "assets/svg/otp_config.svg", 0xFF6236FF,
         {"smartOtpConfigTitle", "Thiết lập mã PIN bảo mật"}, false, {}},
    };
    std::map<Component, ComponentBaseDescription> catalog;
    for (const ComponentCatalogRow& row : rows) {
        const TextRef title = row.title;
        catalog[row.component] = ComponentBaseDescription{
            QString::fromLatin1(row.icon), QColor::fromRgba(row.color),
            [title] { return Texts::text(title); }, row.check, row.isNew};
    }
    return catalog;
}

}  // namespace

const std::map<Component, ComponentBaseDescription>& ComponentCatalog::componentCatalog() {
    static const auto catalog = buildComponentCatalog();
    return catalog;
}
