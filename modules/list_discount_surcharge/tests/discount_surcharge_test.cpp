#include "list_discount_surcharge/add_discount_surcharge_bloc.h"
#include "list_discount_surcharge/list_discount_surcharge_bloc.h"

#include "discount_surcharge_fakes.h"

namespace {

using namespace ListDiscountSurchargeEvents;

const char* kPresetTwoDiscounts =
    R"([{"type":0,"local_id":"A","option_apply":1,"is_apply_for_percent":true,"value_percent":10,"value_price":0,"name":"Sinh viên"},
        {"type":0,"local_id":"B","asset_id":5,"is_apply_for_percent":false,"value_percent":0,"value_price":20000}])";

ShopBranch presetBranch(std::int64_t shopId = kPresetShopId) {
    ShopBranch branch;
    branch.shopId = shopId;
    return branch;
}

TEST_F(PresetTest, TheListReadsTheKindsOwnPresetsFromTheServer) {
    shop.server[kPresetShopId].listDiscount = QString::fromUtf8(kPresetTwoDiscounts);
    ListDiscountSurchargeBloc discounts(shop.environment(), presetBranch(), DiscountSurchargeEnum::discount);
    ListDiscountSurchargeBloc surcharges(shop.environment(), presetBranch(), DiscountSurchargeEnum::surcharge);
    discounts.add(OnInit{});
    surcharges.add(OnInit{});
    presetDrain();
    ASSERT_EQ(discounts.state().listDiscountSurcharge.size(), 2);
    EXPECT_FALSE(discounts.state().isLoading);
    const DischargeDto& unnamed = discounts.state().listDiscountSurcharge[1];
    EXPECT_FALSE(unnamed.reason.has_value());  // shown as "Không xác định"
    EXPECT_EQ(unnamed.optionApply, DischargeApplyType::specificAsset);
    EXPECT_EQ(discounts.state().listDiscountSurcharge[0].optionApply, DischargeApplyType::all);
    EXPECT_TRUE(surcharges.state().listDiscountSurcharge.isEmpty());
}

TEST_F(PresetTest, DeletingAppliesToTheListAsTheServerHoldsIt) {
    shop.server[kPresetShopId].listDiscount = QString::fromUtf8(kPresetTwoDiscounts);
    ListDiscountSurchargeBloc bloc(shop.environment(), presetBranch(), DiscountSurchargeEnum::discount);
    bloc.add(OnInit{});
    presetDrain();
    // Another device adds a preset after this screen opened.
    QList<DischargeDto> theirs = DiscountSurchargePresets::listOf(shop.server[kPresetShopId],
                                                                  DiscountSurchargeEnum::discount);
    ASSERT_EQ(theirs.size(), 2);
    DischargeDto added = theirs[0];
    added.localId = QStringLiteral("C");
    theirs.push_back(added);
    shop.server[kPresetShopId].listDiscount = DiscountSurchargePresets::encode(theirs);

    bloc.add(DeleteDiscountSurcharge{bloc.state().listDiscountSurcharge[0]});
    presetDrain();
    QStringList ids;
    for (const DischargeDto& p : bloc.state().listDiscountSurcharge) ids << *p.localId;
    EXPECT_EQ(ids, (QStringList{"B", "C"}));
    EXPECT_EQ(shop.local.listDiscount, shop.server[kPresetShopId].listDiscount);
    EXPECT_EQ(shop.local.listSurcharge, QStringLiteral("[]"));
    EXPECT_EQ(shop.toasts.back(), QStringLiteral("Xóa thành công"));

    // The last ones go too: the stored text is an empty array.
    bloc.add(DeleteDiscountSurcharge{bloc.state().listDiscountSurcharge[0]});
    presetDrain();
    bloc.add(DeleteDiscountSurcharge{bloc.state().listDiscountSurcharge[0]});
    presetDrain();
    EXPECT_EQ(shop.server[kPresetShopId].listDiscount, QStringLiteral("[]"));
    EXPECT_TRUE(bloc.state().listDiscountSurcharge.isEmpty());
}

TEST_F(PresetTest, AFailedSaveChangesNothingAndSaysSo) {
    shop.server[kPresetShopId].listDiscount = QString::fromUtf8(kPresetTwoDiscounts);
    shop.local = shop.server[kPresetShopId];
    const ShopOptions before = shop.server[kPresetShopId];
    ListDiscountSurchargeBloc list(shop.environment(), presetBranch(), DiscountSurchargeEnum::discount);
    list.add(OnInit{});
    presetDrain();
    shop.failSend = true;
    list.add(DeleteDiscountSurcharge{list.state().listDiscountSurcharge[0]});
    presetDrain();
    EXPECT_EQ(list.state().listDiscountSurcharge.size(), 2);
    EXPECT_FALSE(list.state().isLoading);

    AddDiscountSurchargeArgs args;
    args.type = DiscountSurchargeEnum::discount;
    args.shopBranch = presetBranch();
    AddDiscountSurchargeBloc form(shop.environment(), args);
    form.add(AddDiscountSurchargeEvents::OnInit{});
    presetDrain();
    form.nameText = QStringLiteral("Khách quen");
    form.valueText = QStringLiteral("5");
    bool saved = false;
    form.add(AddDiscountSurchargeEvents::OnSave{[&](const QList<DischargeDto>&) { saved = true; }});
    presetDrain();
    EXPECT_FALSE(saved);
    EXPECT_EQ(shop.server[kPresetShopId].listDiscount, before.listDiscount);
    EXPECT_EQ(shop.local.listDiscount, before.listDiscount);
    EXPECT_EQ(shop.errorsLogged, 2);
    EXPECT_EQ(shop.toasts, (std::vector<QString>{"Đã có lỗi xảy ra", "Đã có lỗi xảy ra"}));
}

TEST_F(PresetTest, TheFormWritesThePresetInItsStoredShape) {
    Asset cash;
    cash.assetId = 3;
    cash.name = QStringLiteral("Tiền mặt");
    shop.assets = {cash};
    AddDiscountSurchargeArgs args;
    args.type = DiscountSurchargeEnum::surcharge;
    args.shopBranch = presetBranch();
    AddDiscountSurchargeBloc form(shop.environment(), args);
    form.add(AddDiscountSurchargeEvents::OnInit{});
    presetDrain();
    form.nameText = QStringLiteral("Phí dịch vụ");
    form.valueText = QStringLiteral("120000");
    form.add(AddDiscountSurchargeEvents::OnChangePercent{false});
    form.add(AddDiscountSurchargeEvents::OnChangeOptionApply{DischargeApplyType::specificAsset});
    form.add(AddDiscountSurchargeEvents::ChangeAsset{cash});
    // The fund chosen stays with the preset when the rule goes back to "all".
    form.add(AddDiscountSurchargeEvents::OnChangeOptionApply{DischargeApplyType::all});
    QList<DischargeDto> returned;
    form.add(AddDiscountSurchargeEvents::OnSave{[&](const QList<DischargeDto>& l) { returned = l; }});
    presetDrain();
    ASSERT_EQ(shop.sent.size(), 1u);
    EXPECT_EQ(shop.sent[0].dump(),
              R"({"list_surcharge":"[{\"type\":1,\"local_id\":\"P1\",\"apply_on_original_price_flg\":1,)"
              R"(\"promotion_id\":null,\"main_promotion_id\":null,\"max_use\":null,\"max_use_daily\":null,)"
              R"(\"condition_detail\":null,\"promotion_max_price\":null,\"asset_id\":3,\"asset_name\":)"
              R"(\"Tiền mặt\",\"option_apply\":1,\"is_apply_for_percent\":false,\"value_percent\":0.0,)"
              R"(\"value_price\":120000.0,\"name\":\"Phí dịch vụ\"}]","shop_id":77})");
    EXPECT_EQ(returned.size(), 1);
    EXPECT_EQ(shop.toasts.back(), QStringLiteral("Thêm thành công"));
    EXPECT_EQ(shop.local.listDiscount, QStringLiteral("[]"));
}

TEST_F(PresetTest, EditingKeepsThePlaceAndIdentityAndOnlyThisShopsLocalCopyFollows) {
    shop.server[kPresetShopId + 1].listDiscount = QString::fromUtf8(kPresetTwoDiscounts);
    const QList<DischargeDto> list = DiscountSurchargePresets::listOf(
        shop.server[kPresetShopId + 1], DiscountSurchargeEnum::discount);
    AddDiscountSurchargeArgs args;
    args.type = DiscountSurchargeEnum::discount;
    args.shopBranch = presetBranch(kPresetShopId + 1);  // another branch of the chain
    args.listDiscountSurcharge = list;
    args.item = list[0];
    AddDiscountSurchargeBloc form(shop.environment(), args);
    form.add(AddDiscountSurchargeEvents::OnInit{});
    presetDrain();
    EXPECT_EQ(form.nameText, QStringLiteral("Sinh viên"));
    EXPECT_EQ(form.valueText, QStringLiteral("10"));
    EXPECT_EQ(form.state().optionApply, DischargeApplyType::all);
    form.valueText = QStringLiteral("120");
    form.add(AddDiscountSurchargeEvents::OnSave{{}});
    presetDrain();
    EXPECT_EQ(form.state().valueError, QStringLiteral("Phần trăm không được lớn hơn 100"));
    EXPECT_TRUE(shop.sent.empty());
    form.valueText = QStringLiteral("15");
    form.add(AddDiscountSurchargeEvents::OnSave{{}});
    presetDrain();
    const QList<DischargeDto> saved = DiscountSurchargePresets::listOf(
        shop.server[kPresetShopId + 1], DiscountSurchargeEnum::discount);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].localId, QStringLiteral("A"));
    EXPECT_EQ(saved[0].percent, 15);
    EXPECT_EQ(shop.toasts.back(), QStringLiteral("Cập nhật thành công"));
    EXPECT_EQ(shop.local.listDiscount, QStringLiteral("[]"));  // the signed-in shop's stays
}

}  // namespace
