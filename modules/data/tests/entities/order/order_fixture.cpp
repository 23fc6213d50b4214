#include "order_fixture.h"

namespace order_fixture {

const std::vector<KeyKind>& orderKeys() {
    static const std::vector<KeyKind> keys = {
        {"local_id", K::string},
        {"shop_id", K::integer},
        {"code", K::string},
        {"status", K::integer},
        {"type", K::integer},
        {"channel_id", K::integer},
        {"channel_name", K::string},
        {"note", K::string},
        {"person_num", K::integer},
        {"order_account_id", K::string},
        {"order_account_name", K::string},
        {"cashier_id", K::string},
        {"cashier_name", K::string},
        {"customer_id", K::integer},
        {"customer_name", K::string},
        {"custome_email", K::string},
        {"customer_phone_number", K::string},
        {"customer_address", K::string},
        {"table_id", K::integer},
        {"table_name", K::string},
        {"asset_id", K::integer},
        {"shift_id", K::integer},
        {"shift_name", K::string},
        {"shift_local_id", K::string},
        {"promotion_id", K::integer},
        {"cancel_reason", K::string},
        {"discount_id", K::integer},
        {"discount_price", K::real},
        {"discount_percent", K::real},
        {"partner_discount", K::real},
        {"partner_discount_percent", K::real},
        {"partner_discount_create_debt_flg", K::integer},
        {"discount_reason", K::string},
        {"surcharge_id", K::integer},
        {"surcharge_price", K::real},
        {"surcharge_percent", K::real},
        {"surcharge_reason", K::string},
        {"shipping_price", K::real},
        {"tax_price", K::real},
        {"tax_percent", K::real},
        {"total_price", K::real},
        {"paid_total", K::real},
        {"total", K::real},
        {"grand_total", K::real},
        {"payment_status", K::integer},
        {"multipay_method", K::json},
        {"device_id", K::string},
        {"regdate", K::date},
        {"order_date", K::date},
        {"last_update", K::date},
        {"regdate_local", K::date},
        {"last_update_local", K::date},
        {"paid_date", K::date},
        {"print_date", K::date},
        {"return_date", K::date},
        {"times_printed", K::integer},
        {"version_code", K::integer},
        {"regdate_business_date", K::integer},
        {"business_date", K::integer},
        {"last_update_timestamp", K::string},
        {"area_id", K::integer},
        {"area_name", K::string},
        {"table_status", K::integer},
        {"tax", K::json},
        {"syn_flag", K::integer},
        {"booking_time", K::date},
        {"booking_time_timestamp", K::integer},
        {"checkin_time", K::date},
        {"checkout_time", K::date},
        {"start_time", K::date},
        {"end_time", K::date},
        {"type_name", K::string},
        {"account_service_ids", K::string},
        {"local_count_fail", K::integer},
        {"original_price_total", K::real},
        {"tip", K::json},
        {"tip_price", K::real},
        {"commission_price_id", K::integer},
        {"customer_treatment_card_flg", K::integer},
        {"number_of_tickets_printed", K::integer},
        {"number_of_bills_printed", K::integer},
        {"merged_order_id", K::string},
        {"external_app_identify_id", K::integer},
        {"pending", K::integer},
        {"type_print", K::integer},
        {"delivery_external_app_identify_id", K::integer},
        {"delivery_external_service_id", K::string},
        {"delivery_external_service_name", K::string},
        {"delivery_external_order_id", K::string},
        {"delivery_device_code", K::string},
        {"order_delivery", K::json},
        {"external_order_id", K::string},
        {"order_last_version", K::string},
        {"paid_deduct", K::real},
        {"pda_send_type", K::integer},
        {"note_pda", K::string},
        {"order_device_id", K::string},
        {"paid_type", K::integer},
        {"not_deduct_balance_system", K::integer},
        {"public_flag", K::integer},
        {"extra_discount", K::json},
        {"extra_surcharge", K::json},
        {"customer_scan_card_balance", K::real},
        {"customer_scan_card_balance_before_pay", K::real},
        {"customer_scan_card_pay_amount", K::real},
        {"log_order", K::json},
        {"action", K::string},
        {"vat_flg", K::integer},
        {"to_pay_amount", K::real},
        {"bill_info", K::json},
        {"seller_tax_code", K::string},
        {"invoice_no", K::string},
        {"search_key", K::string},
        {"url_lookup", K::string},
        {"code_of_tax", K::string},
        {"last_update_syncing_flg", K::string},
        {"create_shipping_payment", K::integer},
        {"auto_issue_card_selling", K::integer},
        {"is_sync_sharding", K::boolean},
        {"custom_commission", K::json},
        {"source_type", K::integer},
        {"source_id", K::integer},
        {"e_invoice", K::json},
        {"customer_scan_card_id", K::string},
        {"merged_order_ids", K::mergedids},
        {"exchange_gift", K::string},
        {"order_items", K::lines},
        {"version_code_change_order", K::integer},
        {"items_for_print_kitchen", K::kitchen},
        {"code_local", K::string},
        {"return_flag", K::integer},
        {"tags", K::tags},
        {"customer_card_code", K::string},
        {"customer_username", K::string},
        {"update_confirm_result", K::integer},
    };
    return keys;
}

const std::vector<KeyKind>& lineKeys() {
    static const std::vector<KeyKind> keys = {
        {"order_product_local_id", K::string},
        {"order_id", K::string},
        {"shop_id", K::integer},
        {"order_product_version_code", K::integer},
        {"product_id", K::integer},
        {"product_master_id", K::integer},
        {"product_name", K::string},
        {"product_extend_id", K::integer},
        {"batch_no", K::string},
        {"batch_expire_date", K::string},
        {"unit_id", K::integer},
        {"unit_name", K::string},
        {"primary_unit_convert", K::real},
        {"number", K::real},
        {"price", K::real},
        {"discount_price", K::real},
        {"discount_percent", K::real},
        {"discount_reason", K::string},
        {"discount_id", K::integer},
        {"product_tax_percent", K::real},
        {"product_tax_price", K::real},
        {"cancel_reason", K::string},
        {"transfer_from", K::string},
        {"note_product", K::string},
        {"shift_id", K::integer},
        {"paid_date", K::string},
        {"type", K::integer},
        {"extra_name", K::string},
        {"price_extra", K::string},
        {"regdate", K::date},
        {"last_update", K::date},
        {"status", K::integer},
        {"order_product_status", K::integer},
        {"order_product_extra_status", K::integer},
        {"regdate_local", K::date},
        {"last_update_local", K::date},
        {"print_date_local", K::date},
        {"name_sort_order_food", K::string},
        {"order_index_order_food", K::integer},
        {"extra", K::json},
        {"paid_regdate", K::string},
        {"order_product_invalid", K::integer},
        {"order_product_inprice", K::real},
        {"order_product_business_date", K::string},
        {"promotion_detail_id", K::integer},
        {"original_reflocalitem", K::string},
        {"itemextra_memo1", K::string},
        {"itemextra_memo2", K::string},
        {"price_policy_id", K::integer},
        {"order_product_account_id", K::integer},
        {"order_product_account_name", K::string},
        {"order_product_category_id", K::integer},
        {"order_product_category_name", K::string},
        {"order_product_parent_id", K::string},
        {"inventory_created_flg", K::real},
        {"commission", K::json},
        {"product_type", K::integer},
        {"table_id", K::integer},
        {"table_name", K::string},
        {"area_id", K::integer},
        {"area_name", K::string},
        {"from_time", K::date},
        {"to_time", K::date},
        {"unit_type", K::integer},
        {"product_unit_type", K::integer},
        {"item_account_service_ids", K::string},
        {"batch_id", K::integer},
        {"original_price", K::real},
        {"grand_total", K::real},
        {"start_time", K::string},
        {"end_time", K::string},
        {"product_price", K::real},
        {"card_type", K::integer},
        {"expiration", K::string},
        {"verify_otp_flg", K::integer},
        {"price_editable_flg", K::integer},
        {"card_amount", K::real},
        {"card_discount_percent", K::real},
        {"card_decrease_commission_flg", K::integer},
        {"created_customer_inventory_flg", K::integer},
        {"customer_treatment_card_use_flg", K::integer},
        {"customer_treatment_card_id", K::integer},
        {"customer_treatment_card_use_quantity", K::integer},
        {"print_places", K::string},
        {"surcharge_price", K::real},
        {"surcharge_percent", K::real},
        {"surcharge_reason", K::string},
        {"surcharge_id", K::integer},
        {"times_printed", K::integer},
        {"product_name_translations", K::json},
        {"order_product_source_type", K::integer},
        {"order_product_source_id", K::string},
        {"order_product_topping_flg", K::integer},
        {"options", K::options},
        {"is_selected", K::boolean},
        {"combo_child", K::combo},
        {"combo_price", K::real},
        {"unit_time", K::integer},
        {"unit_value", K::integer},
        {"partner_warehouse_code", K::string},
        {"time_of_use", K::json},
        {"original_number", K::real},
        {"product_code", K::string},
        {"number_return", K::real},
        {"return_flag", K::integer},
        {"return_type", K::integer},
        {"combo", K::json},
    };
    return keys;
}

const std::vector<const char*>& optionKeys() {
    static const std::vector<const char*> keys = {
        "local_id",        "group_id",    "group_local_id", "name",
        "quantity",        "price",       "product_price",  "product_master_id",
        "product_id",      "unit_id",     "unit_name",      "unit_exchange",
        "quantitative",    "combo_price", "vat_percent",    "vat_price",
        "is_upsize",       "is_upsell",   "model_type",     "code",
        "is_product",      "discount_id", "discount_price", "discount_percent",
        "discount_reason", "editable_flg"};
    return keys;
}

namespace {

const std::vector<const char*> kFixtureRealOptionKeys = {
    "quantity",    "price",       "product_price", "unit_exchange",  "quantitative",
    "combo_price", "vat_percent", "vat_price",     "discount_price", "discount_percent"};
const std::vector<const char*> kFixtureIntOptionKeys = {"product_master_id", "product_id",
                                                        "unit_id", "discount_id", "editable_flg"};

bool fixtureIn(const std::vector<const char*>& list, const std::string& key) {
    for (const char* k : list) {
        if (key == k) return true;
    }
    return false;
}

Json fixtureLineJson(const std::string& key) {
    if (key == "extra") return R"({"promotion_id":15,"display_unit_name":true})";
    if (key == "commission") return R"([{"staff_id":1,"commission_price":500.0}])";
    if (key == "product_name_translations") return R"([{"langcode":"en","text":"Iced tea"}])";
    if (key == "time_of_use") return R"({"block_time":15})";
    return R"([{"group_local_id":"g1","title":"Pack","products":[]}])";
}

Json fixtureOrderJson(const std::string& key) {
    if (key == "multipay_method") {
        return R"([{"version_code":1,"asset_currency":null,"note":"from_payment","paytype":1,"pay":5000.0}])";
    }
    if (key == "tax") return R"({"calculating_tax_according_to":2})";
    if (key == "tip") return R"([{"staff_id":3,"tip_price":2000.0}])";
    if (key == "order_delivery") return R"({"receiver_name":"An","cod":1000.0})";
    if (key == "extra_discount") return R"([{"type":101,"discount_price":500.0}])";
    if (key == "extra_surcharge") return R"([{"type":101,"surcharge_price":300.0}])";
    if (key == "log_order") return R"([{"action":"create"}])";
    if (key == "bill_info") return R"({"merge_order_ids":["m1","m2"],"is_completed":true})";
    if (key == "custom_commission") return R"([{"account_id":1,"commission_amount":100}])";
    return R"({"status":1})";
}

}  // namespace

Json option(const char* localId, int seed, bool nested) {
    Json out = Json::object();
    int index = 0;
    for (const char* k : optionKeys()) {
        const std::string key = k;
        ++index;
        if (key == "local_id") {
            out[key] = localId;
        } else if (key == "group_id" || key == "group_local_id") {
            out[key] = "g" + std::to_string(seed);
        } else if (fixtureIn(kFixtureRealOptionKeys, key)) {
            out[key] = seed * 100 + index + 0.5;
        } else if (fixtureIn(kFixtureIntOptionKeys, key)) {
            out[key] = seed * 100 + index;
        } else if (key == "is_upsize" || key == "is_upsell" || key == "is_product") {
            out[key] = true;
        } else {
            out[key] = key + "-" + std::to_string(seed);
        }
    }
    if (nested) out["nested_options"] = Json::array({option("n1", seed + 1, false)});
    return out;
}

Json line(const char* localId, const char* orderId, int seed, const Json& children,
          const char* parentId) {
    Json out = Json::object();
    int index = 0;
    for (const KeyKind& kk : lineKeys()) {
        const std::string key = kk.key;
        ++index;
        switch (kk.kind) {
            case K::string:
                out[key] = key + "-" + std::to_string(seed);
                break;
            case K::integer:
                out[key] = seed * 1000 + index;
                break;
            case K::real:
                out[key] = seed * 1000 + index + 0.25;
                break;
            case K::date:
                out[key] = "2024-01-05 09:03:0" + std::to_string(seed % 10);
                break;
            case K::json:
                out[key] = fixtureLineJson(key);
                break;
            case K::boolean:
                out[key] = true;
                break;
            case K::options:
                out[key] = Json::array({option("t1", seed, true), option("t2", seed + 1, false)});
                break;
            case K::combo:
                out[key] = children;
                break;
            default:
                break;
        }
    }
    out["order_product_local_id"] = localId;
    out["order_id"] = orderId;
    out["order_product_parent_id"] = parentId ? parentId : "0";
    return out;
}

Json order() {
    Json out = Json::object();
    int index = 0;
    for (const KeyKind& kk : orderKeys()) {
        const std::string key = kk.key;
        ++index;
        switch (kk.kind) {
            case K::string:
                out[key] = key + "-value";
                break;
            case K::integer:
                out[key] = 100 + index;
                break;
            case K::real:
                out[key] = 100 + index + 0.25;
                break;
            case K::date:
                out[key] = "2024-01-05 09:03:00";
                break;
            case K::json:
                out[key] = fixtureOrderJson(key);
                break;
            case K::boolean:
                out[key] = true;
                break;
            case K::mergedids:
                out[key] = Json::array({"m1", "m2"});
                break;
            case K::lines: {
                const Json grandChild = line("L3b", "O1", 5, Json::array(), "L3a");
                const Json child = line("L3a", "O1", 4, Json::array({grandChild}), "L3");
                out[key] = Json::array({line("L1", "O1", 1), line("L2", "O1", 2),
                                        line("L3", "O1", 3, Json::array({child}))});
                break;
            }
            case K::kitchen:
                out[key] = Json::array({line("K1", "O1", 6)});
                break;
            case K::tags:
                out[key] = R"(["vip","late"])";
                break;
            default:
                break;
        }
    }
    out["local_id"] = "O1";
    return out;
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace order_fixture
