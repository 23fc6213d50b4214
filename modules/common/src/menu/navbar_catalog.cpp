#include "common/menu/navbar_catalog.h"

#include <vector>

#include "common/utils/text_ref.h"

namespace {

struct NavbarCatalogRow {
    NavbarEnum navbar;
    const char* icon;
    const char* activeIcon;  // null: the same file as the icon
    TextRef title;
};

std::map<NavbarEnum, NavbarBaseDescription> buildNavbarCatalog() {
    using N = NavbarEnum;
    const std::vector<NavbarCatalogRow> rows = {
        {N::overview, "report", nullptr, {"overview", "Tổng quan"}},
        {N::dailyReport, "bill", nullptr, {"reportDate", "Chi tiết ngày"}},
        {N::inventory, "warehouse", "warehouse_filled", {"warehouse", "Kho hàng"}},
        {N::reportExpense, "money_receipt", "expense_filled", {"costCategory", "Tỉ trọng chi phí"}},
        {N::notification, "notification", "notification_filled", {"notification", "Thông báo"}},
        {N::orderReport, "by_order", nullptr, {"order", "Đơn hàng"}},
        {N::roomTable, "room_table", nullptr, {"roomTable", "Phòng bàn"}},
        {N::shift, "shift", nullptr, {"shiftReport", "Báo cáo ca"}},
        {N::onlineChannel, "online_channel", nullptr, {"onlineChannel", "Kênh Online"}},
        {N::commission, "commission", nullptr, {"commission", "Hoa hồng"}},
        {N::bestSell, "best_sell", nullptr, {"bestSell", "Bán chạy"}},
        {N::reportTopping, "top_topping", nullptr, {"topTopping", "Topping bán chạy"}},
        {N::notSellingWell, "not_selling_well", nullptr, {"notBestSeller", "Không bán chạy"}},
        {N::reportArea, "area", nullptr, {"revenueAtRoom", "Doanh thu phòng bàn"}},
        {N::reportPromotion, "promotion", nullptr, {"promotion", "Khuyến mãi"}},
        {N::bussinessReport, "dollar", nullptr, {"profitAndLoss", "Lãi lỗ"}},
        {N::businessChart, "business_index", nullptr, {"chart", "Biểu đồ"}},
        {N::ranking, "ratings", nullptr, {"ratings", "Xếp hạng"}},
        {N::feature, "more", nullptr, {"feature", "Chức năng"}},
        {N::purchaseOrder, "purcharse_order", nullptr, {"purchaseReceipt", "Phiếu mua hàng"}},
        {N::importGoods, "import", nullptr, {"importGoods", "Nhập hàng"}},
        {N::exportGoods, "export", nullptr, {"exportGoods", "Xuất hàng"}},
        {N::inventoryCheck, "inventory", nullptr, {"inventoryCheck", "Kiểm kê"}},
        {N::transfer, "inventory", nullptr, {"warehouseTransfer", "Chuyển kho"}},
        {N::dashboard, "home", nullptr, {"home", "Trang chủ"}},
        {N::retailHome, "home", "home_filled", {"home", "Trang chủ"}},
        {N::invoiceHome, "home", "home_filled", {"home", "Trang chủ"}},
        {N::online, "daily", "daily_filled", {"omniChannel", "Đa kênh"}},
        {N::atCounter, "at_counter", nullptr, {"atCounter", "Tại quầy"}},
        {N::atTable, "at_table", nullptr, {"atTable", "Tại bàn"}},
        {N::reservation, "appointment", "appointment_filled", {"reservation", "Đặt lịch"}},
        {N::cashBook, "cash_book", "cash_book_filled", {"cashBook", "Sổ quỹ"}},
        {N::inventoryManagement, "inventory_management", nullptr, {"inventoryManagement", "Quản lý kho"}},
        {N::onOffProduct, "on_off_product", nullptr, {"onOffProduct", "Bật tắt món"}},
        {N::prepaidCard, "prepaid_card", nullptr, {"prepaidCard", "Thẻ trả trước"}},
        {N::orderCycle, "order_cycle", nullptr, {"orderCycle", "Hóa đơn định kỳ"}},
        {N::report, "overview", "overview_filled", {"report", "Báo cáo"}},
        {N::einvoiceReport, "orders", nullptr, {"bill", "Hóa đơn"}},
        {N::customer, "customer", "customer_filled", {"customer", "Khách hàng"}},
        {N::product, "product", nullptr, {"product", "Sản phẩm"}},
        {N::staff, "staff", nullptr, {"staff", "Nhân viên"}},
        {N::exchangeGift, "exchange_gift", nullptr, {"exchangeGift", "Đổi quà"}},
        {N::setting, "setting", "setting_filled", {"setup", "Thiết lập"}},
    };
    const auto asset = [](const char* name) {
        return QStringLiteral("assets/svg/%1.svg").arg(QString::fromLatin1(name));
    };
    std::map<NavbarEnum, NavbarBaseDescription> catalog;
    for (const NavbarCatalogRow& row : rows) {
        const TextRef title = row.title;
        catalog[row.navbar] = NavbarBaseDescription{
            asset(row.icon), asset(row.activeIcon ? row.activeIcon : row.icon),
            [title] { return Texts::text(title); }};
    }
    return catalog;
}

}  // namespace

const std::map<NavbarEnum, NavbarBaseDescription>& NavbarCatalog::navbarCatalog() {
    static const auto catalog = buildNavbarCatalog();
    return catalog;
}
