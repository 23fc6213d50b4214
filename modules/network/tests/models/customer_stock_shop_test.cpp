#include <gtest/gtest.h>

#include <QSet>

#include "common/utils/parse_utils.h"
#include "model_test_support.h"
#include "network/models/accessing_inventories_response.h"
#include "network/models/account_response.h"
#include "network/models/address_autocomplete_response.h"
#include "network/models/banner_response.h"
#include "network/models/business_group_response.h"
#include "network/models/customer_agency_list_response.h"
#include "network/models/customer_history_used_response.h"
#include "network/models/customer_point_response.h"
#include "network/models/delivery_response.h"
#include "network/models/device_log_response.h"
#include "network/models/e_invoice_balance_response.h"
#include "network/models/e_invoice_orders_response.h"
#include "network/models/facility_response.h"
#include "network/models/integration_response.h"
#include "network/models/inventory_products_response.h"
#include "network/models/location_response.h"
#include "network/models/mpos_config_response.h"
#include "network/models/product_excise_tax_response.h"
#include "network/models/recently_shift_response.h"
#include "network/models/serial_pattern_template_response.h"
#include "network/models/service_delivery_response.h"
#include "network/models/shop_working_hour_response.h"
#include "network/models/treatment_card_response.h"
#include "network/models/unified_province_response.h"
#include "network/models/warehouse_reservation_response.h"
#include "network/models/warehousing_product_response.h"

using QuantityMap = QList<std::pair<std::int64_t, double>>;

TEST(CustomerAnswers, PointsAgenciesAndMoneyKeptWithItsFraction) {
    const CustomerPointResponse point = CustomerPointResponse::fromJson(
        answerJson(R"({"id": 42, "paid_partner_discount_price": 1500.75, "grand_total": "9"})"));
    EXPECT_EQ(point.id, "42");
    EXPECT_EQ(point.paidPartnerDiscountPrice, 1500.75);
    EXPECT_EQ(point.grandTotal, 9.0);
    EXPECT_FALSE(point.point);
    EXPECT_EQ(
        CustomerPointResponse::fromJson(answerJson(R"({"paid_partner_discount_price": "1500"})"))
            .paidPartnerDiscountPrice,
        1500.0);

    const CustomerAgencyListResponse agencies = CustomerAgencyListResponse::fromJson(answerJson(
        R"({"agency_list": ["{\"id\": 1, \"main_shopid\": \"12\"}", 5, {"name": "B"}]})"));
    EXPECT_FALSE(agencies.branchList);
    ASSERT_EQ(agencies.agencyList->size(), 2);
    EXPECT_EQ(agencies.agencyList->at(0).mainShopId, 12);
    EXPECT_EQ(agencies.agencyList->at(1).name, "B");
}

TEST(CustomerAnswers, EInvoiceBalanceUnknownIsNotZeroAndOrderPages) {
    // What the settings service does with data that is no object: it reads an empty object.
    for (const char* data : {R"(null)", R"([1])", R"("abc")"}) {
        const Json object = ParseUtils::getMap(answerJson(data)).value_or(Json::object());
        EXPECT_FALSE(EInvoiceBalanceResponse::fromJson(object).balance) << data;
    }
    EXPECT_EQ(EInvoiceBalanceResponse::fromJson(answerJson(R"({"balance": 12.9})")).balance, 12);
    EXPECT_EQ(EInvoiceBalanceResponse::fromJson(answerJson(R"({"balance": "300"})")).balance, 300);
    EXPECT_EQ(EInvoiceBalanceResponse::fromJson(answerJson(R"({"balance": 0})")).balance, 0);

    const EInvoiceOrdersResponse page = EInvoiceOrdersResponse::fromJson(answerJson(R"({
        "total": "2",
        "list_items": [{"id": 5, "e_invoice": "{\"no\": 1}"}, {"e_invoice": [1]}]})"));
    EXPECT_EQ(page.total, 2);
    EXPECT_TRUE(page.overview.isEmpty());
    const EInvoiceOrderResponse& order = page.listItems.at(0);
    EXPECT_EQ(order.id, "5");
    EXPECT_EQ(order.customerName, "");
    EXPECT_FALSE(order.customerAddress || order.companyAddress);
    EXPECT_EQ(order.eInvoice, answerJson(R"({"no": 1})"));
    EXPECT_FALSE(page.listItems.at(1).eInvoice);
    const EInvoiceOverviewResponse row =
        EInvoiceOverviewResponse::fromJson(answerJson(R"({"cnt": "7"})"));
    EXPECT_EQ(row.count, 7);
    EXPECT_EQ(row.label, "");
}

TEST(CustomerAnswers, TreatmentCardsKeepFractionalQuantities) {
    const TreatmentCardResponse bare = TreatmentCardResponse::fromJson(answerJson(R"({})"));
    EXPECT_TRUE(bare.customerInventories.isEmpty() && bare.subjects.isEmpty());

    const TreatmentCardResponse card = TreatmentCardResponse::fromJson(answerJson(R"({
        "card_id": 1001, "customer_inventories": ["{\"quantity\": 2.5, \"used_quantity\": \"1\"}"],
        "subjects": [{"id": 1, "title": "Xe", "values": []}, 2]})"));
    EXPECT_EQ(card.cardId, "1001");
    ASSERT_EQ(card.customerInventories.size(), 1);
    EXPECT_EQ(card.customerInventories[0].quantity, 2.5);
    EXPECT_EQ(card.customerInventories[0].usedQuantity, 1.0);
    EXPECT_EQ(card.subjects, QList<Json>{answerJson(R"({"id": 1, "title": "Xe", "values": []})")});

    const CustomerHistoryUsedResponse used = CustomerHistoryUsedResponse::fromJson(
        answerJson(R"({"quantity": 2.5, "source_id": 9, "card_id": 1001})"));
    EXPECT_EQ(used.quantity, 2.5);
    EXPECT_EQ(used.sourceId, "9");
    EXPECT_FALSE(used.afterAmount);
}

TEST(StockAnswers, QuantityMapsByPrefixedKeys) {
    const struct {
        const char* answer;
        QuantityMap imports;
        QuantityMap exports;
    } cases[] = {
        {R"({"quantity_1_7": 3, "quantity_2_7": "2.5"})", {{7, 3.0}}, {{7, 2.5}}},
        {R"({"quantity_1_x": 4, "quantity_1_5": null, "quantity_12_5": 9})",
         {{0, 4.0}, {5, 0.0}},
         {}},
        {R"({"quantity_1_3": 1, "quantity_1_3 ": 2, "quantity_1_4": "x"})",
         {{3, 2.0}, {4, 0.0}},
         {}},
        {R"({"product_id": 1})", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const InventoryProductResponse row =
            InventoryProductResponse::fromJson(answerJson(c.answer));
        EXPECT_EQ(row.importQuantities, c.imports);
        EXPECT_EQ(row.exportQuantities, c.exports);
        const AccessingInventoryResponse history =
            AccessingInventoryResponse::fromJson(answerJson(c.answer));
        EXPECT_EQ(history.importQuantities, c.imports);
        EXPECT_EQ(history.exportQuantities, c.exports);
    }
}

TEST(StockAnswers, PagesOverviewsReservationsAndSubtypes) {
    const InventoryProductsResponse page = InventoryProductsResponse::fromJson(answerJson(R"({
        "current_page": "2.9", "overview": "{\"inventory_value\": 5}",
        "list_items": "[{\"product_price\": \"1,5\", \"units\": [{\"unit_id\": 1}]}, 3]",
        "sub_types": [{"id": 7, "hidden": "1"}, {"id": 8, "hidden": "yes"}]})"));
    EXPECT_EQ(page.currentPage, 2);
    EXPECT_EQ(page.overview->inventoryValue, 5.0);
    ASSERT_EQ(page.listItems->size(), 1);
    EXPECT_FALSE(page.listItems->at(0).productPrice);
    EXPECT_EQ(page.listItems->at(0).units->at(0).unitId, 1);
    EXPECT_EQ(page.subTypes->at(0).hidden, true);
    EXPECT_FALSE(page.subTypes->at(1).hidden);
    EXPECT_FALSE(InventoryProductsResponse::fromJson(answerJson(R"({"overview": {}})")).overview);

    const WarehouseReservationResponse reservation = WarehouseReservationResponse::fromJson(
        answerJson(R"({"id": 15, "paidTotal": 3, "reservation_detail": [{"quantity": "2"}]})"));
    EXPECT_EQ(reservation.id, "15");
    EXPECT_EQ(reservation.paidTotal, 3.0);
    EXPECT_EQ(reservation.reservationDetail->at(0).quantity, 2.0);

    EXPECT_EQ(WarehousingProductResponse::fromJson(
                  answerJson(R"({"units": [{"default_inventory_management_flg": true}]})"))
                  .units->at(0)
                  .defaultInventoryManagementFlg,
              1);
    EXPECT_EQ(
        FacilityResponse::fromJson(answerJson(R"({"default_websale_flg": "1"})")).defaultWebsaleFlg,
        1);
    EXPECT_EQ(AccessingInventoriesResponse::fromJson(answerJson(R"({"list_items": [{"date": 1}]})"))
                  .listItems->at(0)
                  .date,
              "1");
}

TEST(IntegrationAnswers, FlagsListsOptionsAndTheTemplateWriter) {
    const struct {
        const char* value;
        std::optional<bool> saleChannel;
    } flags[] = {
        {"1", true}, {R"("true")", true}, {"0", false}, {R"("false")", false}, {R"("no")", {}}};
    for (const auto& f : flags) {
        const Json answer = {{"is_sale_channel", answerJson(f.value)}};
        EXPECT_EQ(IntegrationResponse::fromJson(answer).isSaleChannel, f.saleChannel) << f.value;
    }
    const IntegrationResponse integration = IntegrationResponse::fromJson(answerJson(
        R"({"partner_shop_ids": "a,b", "options": {"list_serial_pattern": []}, "status": 2.7})"));
    EXPECT_EQ(integration.partnerShopIds, (QList<QString>{"a", "b"}));
    EXPECT_EQ(integration.options, answerJson(R"({"list_serial_pattern": []})"));
    EXPECT_EQ(integration.status, 2);
    EXPECT_EQ(IntegrationResponse::fromJson(answerJson(R"({"partner_shop_ids": "[\"c\"]"})"))
                  .partnerShopIds,
              QList<QString>{"c"});
    const IntegrationResponse bare =
        IntegrationResponse::fromJson(answerJson(R"({"options": {}, "status": "2"})"));
    EXPECT_FALSE(bare.partnerShopIds || bare.options);
    EXPECT_EQ(bare.status, 2);

    const Json bank = answerJson(R"({"code": "VCB", "bankName": "Vietcombank"})");
    EXPECT_EQ(MPosConfigResponse::fromBankJson(bank).name, "Vietcombank");
    EXPECT_FALSE(MPosConfigResponse::fromJson(bank).name);
    EXPECT_EQ(MPosConfigResponse::fromJson(bank).code, "VCB");

    const SerialPatternTemplateResponse pattern = SerialPatternTemplateResponse::fromJson(
        answerJson(R"({"_id": 12, "khhdon": "1", "pattern": "1C24TAA", "is_default": "1"})"));
    const Json written = pattern.toJson();
    EXPECT_EQ(written.dump(), R"({"khhdon":"1","invoiceTypeName":null,"_id":"12",)"
                              R"("pattern":"1C24TAA","serial":null,"is_default":1})");
    EXPECT_EQ(SerialPatternTemplateResponse::fromJson(written), pattern);

    const DeliveryResponse delivery = DeliveryResponse::fromJson(
        answerJson(R"({"delivery_partner_id": "3", "estimate_fees": [{"service_id": "s"}, 1]})"));
    EXPECT_EQ(delivery.estimateFees, QList<Json>{answerJson(R"({"service_id": "s"})")});
    const ServiceDeliveryResponse services =
        ServiceDeliveryResponse::fromJson(answerJson(R"({"services": [], "shop": {}})"));
    EXPECT_TRUE(services.services && services.services->isEmpty());
    EXPECT_FALSE(services.shop);
}

TEST(AddressAnswers, ProvincesInTwoFormsAndTheirEquality) {
    const UnifiedProvinceResponse intl = UnifiedProvinceResponse::fromIntlJson(answerJson("{}"));
    EXPECT_EQ(intl.countryId, 358);
    EXPECT_EQ(intl.countryName, "Vietnam");
    EXPECT_EQ(intl.regionId, -1);
    EXPECT_EQ(intl.townId, -1);
    EXPECT_EQ(intl.regionName, "");
    EXPECT_EQ(intl.townPrefix, "");
    EXPECT_FALSE(intl.code || intl.fullName || intl.mergedProvinceNameList);
    const UnifiedProvinceResponse vn = UnifiedProvinceResponse::fromVNJson(answerJson("{}"));
    EXPECT_EQ(vn.code, -1);
    EXPECT_EQ(vn.fullName, "");
    EXPECT_FALSE(vn.countryId || vn.regionId || vn.townId || vn.countryName);
    for (const char* answer : {R"({"country_name": null})", R"({"country_name": "null"})"}) {
        EXPECT_EQ(UnifiedProvinceResponse::fromIntlJson(answerJson(answer)).countryName, "Vietnam");
    }

    const auto vnA =
        UnifiedProvinceResponse::fromVNJson(answerJson(R"({"code": 1, "full_name": "A"})"));
    const auto vnB =
        UnifiedProvinceResponse::fromVNJson(answerJson(R"({"code": "1", "full_name": "B"})"));
    const auto intlA = UnifiedProvinceResponse::fromIntlJson(
        answerJson(R"({"region_id": 2, "town_id": 3, "country_id": 1})"));
    const auto intlB = UnifiedProvinceResponse::fromIntlJson(
        answerJson(R"({"region_id": "2", "town_id": 3, "country_id": 2, "town_name": "x"})"));
    const auto intlC = UnifiedProvinceResponse::fromIntlJson(answerJson(R"({"region_id": 2})"));
    EXPECT_EQ(vnA, vnB);
    EXPECT_EQ(qHash(vnA), qHash(vnB));
    EXPECT_EQ(intlA, intlB);
    EXPECT_EQ(qHash(intlA), qHash(intlB));
    EXPECT_FALSE(intlA == intlC);
    EXPECT_FALSE(vnA == intlA || intlA == vnA);
    EXPECT_EQ(intl, UnifiedProvinceResponse::fromIntlJson(answerJson(R"({"country_id": 5})")));
    EXPECT_EQ((QSet<UnifiedProvinceResponse>{vnA, vnB, intlA, intlB}).size(), 2);

    const LocationResponse country = LocationResponse::fromJson(answerJson(R"({"id": "7"})"));
    EXPECT_EQ(country.id, 7);
    EXPECT_EQ(country.name, "");
    EXPECT_EQ(country.code, "");
    EXPECT_EQ(LocationResponse::fromJson(answerJson("{}")).id, -1);

    const AddressAutocompleteResponse place = AddressAutocompleteResponse::fromJson(answerJson(R"({
        "latitude": "21.03", "longitude": "", "address_components": [{"types": "a,b"}, 1]})"));
    EXPECT_EQ(place.latitude, 21.03);
    EXPECT_FALSE(place.longitude);
    EXPECT_EQ(place.addressComponents->at(0).types, (QList<QString>{"a", "b"}));
}

TEST(ShopAnswers, BannersAccountsDevicesHoursAndTaxes) {
    const BannerResponse bare = BannerResponse::fromJson(answerJson("{}"));
    EXPECT_EQ(bare.viewMode, 2);
    EXPECT_EQ(bare.typeBanner, 1);
    EXPECT_TRUE(bare.displayLocation.isEmpty());
    const struct {
        const char* value;
        QList<std::int64_t> locations;
    } locations[] = {
        {R"("1,3")", {1, 3}}, {"2", {2}}, {R"("[1, \"2\", 3.7]")", {1, 2, 3}}, {R"("abc")", {0}}};
    for (const auto& l : locations) {
        const Json answer = {{"display_location", answerJson(l.value)}};
        EXPECT_EQ(BannerResponse::fromJson(answer).displayLocation, l.locations) << l.value;
    }
    EXPECT_EQ(BannerResponse::fromJson(answerJson(R"({"image_urls": [{"url": "a"}]})")).imageUrls,
              R"([{"url":"a"}])");

    EXPECT_EQ(DeviceLogResponse::fromJson(answerJson("{}")),
              (DeviceLogResponse{0, 0, "", "", "", "", 0}));

    const struct {
        const char* value;
        std::optional<bool> breakFlg;
    } breaks[] = {{"1", true}, {R"("0")", false}, {"null", {}}};
    for (const auto& b : breaks) {
        const Json answer = {{"break_flg", answerJson(b.value)}};
        EXPECT_EQ(ShopWorkingHourResponse::fromJson(answer).breakFlg, b.breakFlg) << b.value;
    }

    const AccountResponse account = AccountResponse::fromJson(
        answerJson(R"({"role": "3", "password": null, "pin_code": "null", "token": "t"})"));
    EXPECT_EQ(account.role, 3);
    EXPECT_FALSE(account.password || account.pinCode);
    EXPECT_EQ(account.token, "t");

    const RecentlyShiftResponse shifts =
        RecentlyShiftResponse::fromJson(answerJson(R"({"list_items": {"id": 1}, "total": "3"})"));
    EXPECT_FALSE(shifts.listItems);
    EXPECT_EQ(shifts.total, 3);

    const ProductExciseTaxResponse tax =
        ProductExciseTaxResponse::fromJson(answerJson(R"({"excise_tax_percent": "10"})"));
    EXPECT_EQ(tax.exciseTaxPercent, 10.0);
    EXPECT_FALSE(ProductExciseTaxResponse::fromJson(answerJson(R"({"excise_tax_percent": "10%"})"))
                     .exciseTaxPercent);
    const BusinessGroupResponse group = BusinessGroupResponse::fromJson(
        answerJson(R"({"vat_percent": 1.5, "pit_percent": "0.5"})"));
    EXPECT_EQ(group.vatPercent, 1.5);
    EXPECT_EQ(group.pitPercent, 0.5);
    EXPECT_EQ(BusinessGroupResponse::fromJson(answerJson(R"({"id": "3"})")),
              (BusinessGroupResponse{3, {}, {}, {}, {}}));
}
