#include "common/controls/dialogs/shop_actions.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/layout/fixed_grid_view.h"
#include "common/controls/lists/data_grid_utils.h"
#include "common/controls/numbers/number_input_dialog.h"
#include "common/input/text_controller.h"
#include "kit_window_test.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

namespace {
class ShopActionsTest : public KitWindowTest {
protected:
    void TearDown() override {
        ShopActionsPlatform::reset();
        KitWindowTest::TearDown();
    }
    CButton* button(const QString& label) {
        return kitFind<CButton>(top(), [&](CButton* b) { return b->label() == label; });
    }
    // A file of `bytes` bytes.
    QString fileOf(qint64 bytes) {
        const QString path = dir.filePath(QStringLiteral("f%1.jpg").arg(bytes));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.resize(bytes);
        return path;
    }
    QTemporaryDir dir;
};
}  // namespace

TEST_F(ShopActionsTest, GuestCountByTileByNumberOrNone) {
    auto tile = CommonFunc::selectNumOfCustomer(home);
    auto* dialog = qobject_cast<CDialog*>(top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fields().title, QStringLiteral("Chọn số lượng khách"));
    // The tiles close with their number.
    auto* grid = dialog->findChild<FixedGridView*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->items().size(), 16u);
    kitTap(grid->items()[6]);
    EXPECT_EQ(QCoro::waitFor(std::move(tile)), 7);

    auto other = CommonFunc::selectNumOfCustomer(home);
    button(QStringLiteral("Nhập số khác"))->tap();
    auto* number = kitFind<NumberInputDialog>(top(), [](auto*) { return true; });
    ASSERT_NE(number, nullptr);
    number->controller()->setText(QStringLiteral("25.9"));
    number->confirm();
    EXPECT_EQ(QCoro::waitFor(std::move(other)), 25);
    EXPECT_EQ(top(), home);  // both dialogs closed

    auto closed = CommonFunc::selectNumOfCustomer(home);
    qobject_cast<CDialog*>(top())->closeDialog();
    EXPECT_EQ(QCoro::waitFor(std::move(closed)), 0);
}

TEST_F(ShopActionsTest, ImagesAboveFiveMegabytesAreRefused) {
    QString next;
    ShopActionsPlatform::current().pickImageFile =
        [&](PickImageSource) -> QCoro::Task<std::optional<QString>> {
        co_return std::optional<QString>(QString(next));
    };
    next = fileOf(CommonFunc::kMaxImageBytes);
    EXPECT_EQ(QCoro::waitFor(CommonFunc::pickImage(home, PickImageSource::gallery)), next);
    next = fileOf(CommonFunc::kMaxImageBytes + 10 * 1024);
    EXPECT_FALSE(QCoro::waitFor(CommonFunc::pickImage(home, PickImageSource::gallery)));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Dung lượng ảnh không được lớn hơn 5MB")));
}

TEST_F(ShopActionsTest, ShareTextAndTheDatabaseFile) {
    EXPECT_EQ(CommonFunc::shareText(std::nullopt, QStringLiteral("https://order.example")),
              QStringLiteral("Đặt hàng nhanh chóng từ Zentil. Bằng cách nhấn vào đây: "
                             "https://order.example"));
    ShopActionsPlatform::current().orderDomain = [] { return std::optional<QString>(); };
    ShopActionsPlatform::current().defaultOrderSite = [] { return QStringLiteral("https://site"); };
    EXPECT_EQ(CommonFunc::orderSiteAddress(), QStringLiteral("https://site"));

    ShopActionsPlatform::current().documentsDirectory = [this] { return dir.path(); };
    EXPECT_FALSE(CommonFunc::getDatabaseFile());  // before the store was ever opened
}

TEST_F(ShopActionsTest, DistributionNoticeAndEInvoiceFailure) {
    auto understood = CommonFunc::showDialogDistribution(home);
    button(QStringLiteral("Đã hiểu"))->tap();
    EXPECT_TRUE(QCoro::waitFor(std::move(understood)));

    auto retry =
        CommonFunc::showDialogPublishEInvoiceFailed(home, QStringLiteral("Timeout"), false);
    button(QStringLiteral("Thử lại"))->tap();
    EXPECT_EQ(QCoro::waitFor(std::move(retry)), std::make_pair(true, false));
}

TEST_F(ShopActionsTest, DataGridSizing) {
    DataGridStateManager grid;
    grid.columns = {DataGridUtils::column(QStringLiteral("name"), QStringLiteral("Tên"),
                                          DataGridUtils::typeText(), {.minWidth = 50}),
                    DataGridUtils::column(QStringLiteral("qty"), QStringLiteral("SL"),
                                          DataGridUtils::typeNumber(false),
                                          {.enableRowChecked = true, .minWidth = 40})};
    grid.rows = {{QStringLiteral("Cà phê"), 2}, {QStringLiteral("Trà đào cam sả"), 10}};
    grid.autoFitColumnV2(1, 1000, true);
    const double digits =
        DataGridUtils::textWidth(QStringLiteral("10"), DataGridUtils::cellTextStyle());
    EXPECT_NEAR(grid.columns[1].width, digits + 20 + 6 + 32, 0.01);  // check boxes add 32

    grid.rows = {{QString(300, QLatin1Char('x')), 1}};
    grid.autoFitColumnV2(0, 1000, true);
    EXPECT_NEAR(grid.columns[0].width, 1000 / 2.2, 0.01);
    grid.columns[0].frozen = DataGridFrozen::start;
    grid.autoFitColumnV2(0, 1000, true);
    EXPECT_NEAR(grid.columns[0].width, 780, 0.01);

    // Narrower than the screen: widened in proportion; wider: kept.
    grid.columns[0].width = 100;
    grid.columns[0].frozen = DataGridFrozen::none;
    grid.columns[1].width = 100;
    grid.autoFillWidth(404);
    EXPECT_NEAR(grid.columns[0].width, 200, 0.01);
    grid.autoFillWidth(100);
    EXPECT_NEAR(grid.columns[0].width, 200, 0.01);

    grid.enableAutoEditOnTap();
    grid.currentColumn = 0;
    grid.hasFocus = true;
    grid.stateChanged();
    EXPECT_FALSE(grid.isEditing);  // read-only
    grid.columns[0].readOnly = false;
    grid.stateChanged();
    EXPECT_TRUE(grid.isEditing);
}
