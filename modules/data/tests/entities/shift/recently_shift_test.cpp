#include "data/entities/shift/recently_shift.h"

#include "data/store/box.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "network/models/shift_response.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A server shift with every one of its 74 keys set to a value of its own.
Json recentlyShiftFullAnswer() {
    return Json::parse(
        std::string("{") +
        R"("id":21,"shop_id":31,"shift_id":41,"shift_local_id":51,"pre_transfer_account_id":61,)"
        R"("pre_transfer_account_name":"t7","open_account_id":81,"open_account_name":"t9",)"
        R"("close_account_id":101,"close_account_name":"t11","after_transfer_account_id":121,)"
        R"("after_transfer_account_name":"t13","asset_id":141,"asset_name":"t15","pre_amount":16.5,)"
        R"("pre_inorder_num":171,"pre_paycard_num":181,"pre_voucher_num":191,"sale_amount":20.5,)"
        R"("sale_amount_before_discount":21.5,"discount_amount":22.5,"surcharge_amount":23.5,)"
        R"("debt_amount":24.5,"deposit_amount":25.5,"sale_order_num":261,"sale_served_num":271,)"
        R"("sale_serve_num":281,"sale_cancel_num":291,"sale_payment_apart_num":301,)"
        R"("after_amount":31.5,"tranfer_amount":32.5,"after_inorder_num":331,)"
        R"("after_paycard_num":341,"after_voucher_num":351,"import_transaction_num":361,)"
        R"("export_transaction_num":371,"import_transaction_amount":38.5,)"
        R"("export_transaction_amount":39.5,"transaction_amount":40.5,"note":"t41",)"
        R"("open_local_regdate":"t42","close_local_regdate":"t43","open_local_business_date":441,)"
        R"("close_local_business_date":451,)"
        R"("other_wallets":"[{\"walletId\":1,\"walletName\":\"Tiền mặt\",\"saleAmount\":85000}]",)"
        R"("created_at":"t47","updated_at":"t48","deleted_at":"t49","shift_name":"t50",)"
        R"("infact_amount":51.5,"other_income":52.5,"other_expenses":53.5,"open_device_code":"t54",)"
        R"("close_device_code":"t55","order_product_count":56.5,"sale_debt_num":571,)"
        R"("sale_discount_num":581,"sale_surcharge_num":591,"sale_order_grand_total":60.5,)"
        R"("sale_served_grand_total":61.5,"sale_serve_grand_total":62.5,)"
        R"("sale_cancel_grand_total":63.5,"sale_debt_grand_total":64.5,)"
        R"("sale_discount_grand_total":65.5,"sale_surcharge_grand_total":66.5,)"
        R"("sale_payment_apart":67.5,"shift_name_local":"t68",)"
        R"("attachments":"{\"asset_images\":{\"1\":[\"a.png\"]},\"comparing_order_products\":\"c.png\"}",)"
        R"("actual_order_product_count":70.5,)"
        R"("extra_info_orders":"{\"note_cash_box\":\"Đủ tiền\",\"by_unit\":[{\"unit_name\":\"Ly\"}]}",)"
        R"("customers_number":721,)"
        R"("inventory_details":"[{\"product_id\":12,\"product_name\":\"Cà phê\",\"sales\":4}]",)"
        R"("sale_return_num":741,"sale_return_grand_total":75.5)" +
        "}");
}

RecentlyShift recentlyShiftMapped(const Json& answer) {
    return RecentlyShiftMapper().mapToEntity(ShiftResponse::fromJson(answer));
}

class RecentlyShiftStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
    }
    RecentlyShift putAndRead(RecentlyShift shift) {
        auto& box = store_->box<RecentlyShift>();
        const std::int64_t id = box.put(shift);
        return *box.get(id);
    }
    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
};

TEST_F(RecentlyShiftStoreTest, EveryPropertyAndEveryNullComesBackFromTheStore) {
    EXPECT_EQ(RecentlyShift::storeEntity().fields.size(), 75u);
    const RecentlyShift full = recentlyShiftMapped(recentlyShiftFullAnswer());
    EXPECT_EQ(full.recentlyShiftId, 21);
    EXPECT_EQ(full.saleOrderGrandTotal, 60.5);  // its own key, never the order count
    EXPECT_EQ(full.saleReturnGrandTotal, 75.5);
    EXPECT_FALSE(full.id.has_value());
    const RecentlyShift fullBack = putAndRead(full);
    EXPECT_TRUE(fullBack.id.has_value());
    RecentlyShift expected = full;
    expected.id = fullBack.id;
    EXPECT_EQ(fullBack, expected);
    // The derived members are rebuilt from the stored texts.
    ASSERT_EQ(fullBack.listAssetInfo.size(), 1);
    EXPECT_EQ(fullBack.listAssetInfo[0].walletName, QStringLiteral("Tiền mặt"));
    ASSERT_EQ(fullBack.shiftInventoryDto.size(), 1);
    EXPECT_EQ(fullBack.shiftInventoryDto[0].sales, 4.0);
    EXPECT_EQ(fullBack.shiftInfoOrderDto.noteCashbox, QStringLiteral("Đủ tiền"));
    EXPECT_EQ(fullBack.assetImages.size(), 1);
    EXPECT_EQ(fullBack.comparingOrderProducts, QStringList{QStringLiteral("c.png")});

    // A sparse shift: zero, empty text and absent values each read back as they were.
    RecentlyShift sparse;
    sparse.recentlyShiftId = 5;
    sparse.saleAmount = 0.0;
    sparse.note = QString("");
    const RecentlyShift sparseBack = putAndRead(sparse);
    EXPECT_EQ(sparseBack.saleAmount, 0.0);
    EXPECT_EQ(sparseBack.note, QString(""));
    EXPECT_FALSE(sparseBack.shiftName.has_value());
    EXPECT_FALSE(sparseBack.closeLocalRegdate.has_value());
    EXPECT_FALSE(sparseBack.saleOrderGrandTotal.has_value());
    sparse.id = sparseBack.id;
    EXPECT_EQ(sparseBack, sparse);

    // The server id is the key: a second row with it replaces the first.
    RecentlyShift again = full;
    again.note = QStringLiteral("again");
    putAndRead(again);
    EXPECT_EQ(store_->box<RecentlyShift>().count(), 2);
}

TEST_F(RecentlyShiftStoreTest, ACopyKeepsItsFundAndStockFiguresAlsoWhenStored) {
    const RecentlyShift shift = recentlyShiftMapped(recentlyShiftFullAnswer());
    RecentlyShift::Changes changes;
    changes.saleAmount = 999.0;
    const RecentlyShift copy = shift.copyWith(changes);
    EXPECT_FALSE(copy.id.has_value());
    EXPECT_EQ(copy.saleAmount, 999.0);
    EXPECT_EQ(copy.otherWallets, shift.otherWallets);
    EXPECT_EQ(copy.inventoryDetails, shift.inventoryDetails);
    EXPECT_EQ(putAndRead(copy).listAssetInfo, shift.listAssetInfo);

    // Lists given to the copy are what the stored copy holds.
    AssetInfoDto fund = AssetInfoDto::fake();
    fund.isSafeBox = true;
    ShiftInventoryDto line = ShiftInventoryDto::fake();
    line.productId = 77;
    RecentlyShift::Changes lists;
    lists.listAssetInfo = QList<AssetInfoDto>{fund};
    lists.shiftInventoryDto = QList<ShiftInventoryDto>{line};
    const RecentlyShift withLists = shift.copyWith(lists);
    EXPECT_EQ(withLists.listAssetInfo, QList<AssetInfoDto>{fund});
    const RecentlyShift back = putAndRead(withLists);
    EXPECT_EQ(back.listAssetInfo, QList<AssetInfoDto>{fund});
    EXPECT_EQ(back.shiftInventoryDto, QList<ShiftInventoryDto>{line});
    EXPECT_EQ(back.note, shift.note);
    EXPECT_EQ(shift.listAssetInfo.size(), 1);  // the original is unchanged
}

TEST(RecentlyShiftDerived, EachTextRebuildsItsOwnMembers) {
    struct Case {
        const char* name;
        std::function<void(RecentlyShift&)> set;
        std::function<void(const RecentlyShift&)> check;
    };
    const QList<AssetInfoDto> given{AssetInfoDto::fake()};
    const Case cases[] = {
        {"attachments {} leaves both image members empty",
         [](RecentlyShift& s) { s.attachments = QStringLiteral("{}"); },
         [](const RecentlyShift& s) {
             EXPECT_TRUE(s.assetImages.isEmpty());
             EXPECT_TRUE(s.comparingOrderProducts.isEmpty());
         }},
        {"comparing products as a list",
         [](RecentlyShift& s) {
             s.attachments = QStringLiteral(R"({"comparing_order_products":["a","b"]})");
         },
         [](const RecentlyShift& s) {
             EXPECT_EQ(s.comparingOrderProducts, (QStringList{"a", "b"}));
             EXPECT_TRUE(s.assetImages.isEmpty());
         }},
        {"comparing products as the JSON text of a list",
         [](RecentlyShift& s) {
             s.attachments = QStringLiteral(R"({"comparing_order_products":"[\"a\",\"b\"]"})");
         },
         [](const RecentlyShift& s) {
             EXPECT_EQ(s.comparingOrderProducts, (QStringList{"a", "b"}));
         }},
        {"comparing products as comma text",
         [](RecentlyShift& s) {
             s.attachments = QStringLiteral(R"({"comparing_order_products":"a,b"})");
         },
         [](const RecentlyShift& s) {
             EXPECT_EQ(s.comparingOrderProducts, (QStringList{"a", "b"}));
         }},
        {"a fund whose images are no list keeps its key with none",
         [](RecentlyShift& s) {
             s.attachments = QStringLiteral(R"({"asset_images":{"3":{"x":1},"4":"[\"p.png\"]"}})");
         },
         [](const RecentlyShift& s) {
             ASSERT_EQ(s.assetImages.size(), 2);
             EXPECT_EQ(s.assetImages[0], (std::pair<QString, QStringList>{"3", {}}));
             EXPECT_EQ(s.assetImages[1], (std::pair<QString, QStringList>{"4", {"p.png"}}));
         }},
        {"blank other wallets keep the given funds",
         [given](RecentlyShift& s) {
             s.listAssetInfo = given;
             s.otherWallets = QStringLiteral("  ");
         },
         [given](const RecentlyShift& s) { EXPECT_EQ(s.listAssetInfo, given); }},
        {"other wallets that are no JSON empty the funds",
         [given](RecentlyShift& s) {
             s.listAssetInfo = given;
             s.otherWallets = QStringLiteral("not json");
         },
         [](const RecentlyShift& s) { EXPECT_TRUE(s.listAssetInfo.isEmpty()); }},
        {"a fund given as the JSON text of an object",
         [](RecentlyShift& s) {
             s.otherWallets = QStringLiteral(R"(["{\"walletId\":\"4\",\"is_verify\":1}", 7])");
         },
         [](const RecentlyShift& s) {
             ASSERT_EQ(s.listAssetInfo.size(), 1);
             EXPECT_EQ(s.listAssetInfo[0].walletId, 4);
             EXPECT_TRUE(s.listAssetInfo[0].isVerify);
         }},
        {"no extras keep the default without a compare flag", [](RecentlyShift&) {},
         [](const RecentlyShift& s) {
             EXPECT_FALSE(s.shiftInfoOrderDto.shiftCompareProductFlag.has_value());
             EXPECT_EQ(s.shiftInfoOrderDto.inventoryMethod, 1);
         }},
        {"extras that are no JSON read as the empty map's defaults",
         [](RecentlyShift& s) { s.extraInfoOrders = QStringLiteral("{oops"); },
         [](const RecentlyShift& s) { EXPECT_EQ(s.shiftInfoOrderDto.shiftCompareProductFlag, 0); }},
        {"extras written by the close request show their notes and funds",
         [](RecentlyShift& s) {
             s.extraInfoOrders = QStringLiteral(
                 R"({"note_cash_box":"Thiếu 5k","order_product_note":"Đủ",)"
                 R"("fund_setup":"[{\"id\":1,\"name\":\"Két\"}]","shift_compare_product_flag":2})");
         },
         [](const RecentlyShift& s) {
             EXPECT_EQ(s.shiftInfoOrderDto.noteCashbox, QStringLiteral("Thiếu 5k"));
             EXPECT_EQ(s.shiftInfoOrderDto.noteOrderProduct, QStringLiteral("Đủ"));
             ASSERT_EQ(s.shiftInfoOrderDto.fundsSetup.size(), 1);
             EXPECT_EQ(s.shiftInfoOrderDto.fundsSetup[0].name, QStringLiteral("Két"));
             EXPECT_EQ(s.shiftInfoOrderDto.shiftCompareProductFlag, 2);
         }},
        {"extras under the older keys still read",
         [](RecentlyShift& s) {
             s.extraInfoOrders = QStringLiteral(R"({"note_cashbox":"A","note_order_product":"B"})");
         },
         [](const RecentlyShift& s) {
             EXPECT_EQ(s.shiftInfoOrderDto.noteCashbox, QStringLiteral("A"));
             EXPECT_EQ(s.shiftInfoOrderDto.noteOrderProduct, QStringLiteral("B"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecentlyShift shift;
        c.set(shift);
        shift.rebuildDerived();
        c.check(shift);
    }
}

TEST(RecentlyShiftDerived, ShiftNamesAndTheMappersNulls) {
    struct Case {
        std::optional<QString> local;
        std::optional<QString> name;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("   "), QStringLiteral("Ca 1"), QStringLiteral("Ca 1")},
        {std::nullopt, std::nullopt, QString()},
        {QStringLiteral(" Ca tối "), QStringLiteral("Ca 1"), QStringLiteral(" Ca tối ")},
    };
    for (const Case& c : cases) {
        RecentlyShift shift;
        shift.shiftNameLocal = c.local;
        shift.shiftName = c.name;
        EXPECT_EQ(shift.getShiftName(), c.shown);
    }
    const RecentlyShift mapped =
        recentlyShiftMapped(Json::parse(R"({"id":3,"sale_order_num":12})"));
    EXPECT_EQ(mapped.attachments, QStringLiteral("{}"));
    EXPECT_FALSE(mapped.shiftName.has_value());
    EXPECT_FALSE(mapped.saleOrderGrandTotal.has_value());
    EXPECT_EQ(mapped.saleOrderNum, 12);
    EXPECT_TRUE(mapped.isOpen());
    EXPECT_EQ(RecentlyShift::placeholder().shiftName, QString(""));
}

}  // namespace
