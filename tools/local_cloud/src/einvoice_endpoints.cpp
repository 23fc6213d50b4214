#include <QByteArray>
#include <QStringList>

#include <algorithm>

#include "local_cloud/local_cloud.h"

// The e-invoice family and a fake e-invoice provider behind it. The state "eInvoiceOrders" holds
// the demo shop's paid orders ({"rows": [...]}), "eInvoiceProvider" the invoices the provider
// issued ({"invoices": [...]}, one per batch id) and "eInvoiceIntegrations" the providers a shop
// can link ({"providers": [...]}, each with its "validation_key" and, once linked,
// "partner_shop_id"). Linking, making default and unlinking move the shop's e-invoice setting
// ("eInvoice"."setting") with them.
namespace local_cloud {
namespace {

Json& eInvoiceOrdersState(LocalCloud& cloud) {
    Json& state = cloud.state("eInvoiceOrders");
    if (!state.is_object()) state = Json::object();
    if (!state["rows"].is_array()) state["rows"] = Json::array();
    return state;
}

Json& eInvoiceProviderState(LocalCloud& cloud) {
    Json& state = cloud.state("eInvoiceProvider");
    if (!state.is_object()) state = Json::object();
    if (!state["invoices"].is_array()) state["invoices"] = Json::array();
    return state;
}

Json& eInvoiceIntegrationsState(LocalCloud& cloud) {
    Json& state = cloud.state("eInvoiceIntegrations");
    if (!state.is_object()) state = Json::object();
    if (!state["providers"].is_array()) {
        state["providers"] = Json::array(
            {{{"id", 28}, {"name", "Hoá đơn A"}, {"category_id", 3}, {"logo_url", ""},
              {"validation_key", "ABC123"}, {"status", 0}},
             {{"id", 31}, {"name", "Hoá đơn B"}, {"category_id", 3}, {"logo_url", ""},
              {"validation_key", "ABC123"}, {"status", 0}}});
    }
    return state;
}

Json& eInvoiceSettingOf(LocalCloud& cloud) {
    Json& eInvoice = cloud.state("eInvoice");
    if (!eInvoice.is_object()) eInvoice = Json::object();
    if (!eInvoice["setting"].is_object()) {
        eInvoice["setting"] = {{"external_app_identify_id_default", 0}, {"can_preview", 1},
                               {"can_create_draft", 1}, {"is_household_business", 0},
                               {"tax_deduction_percent", 0.6}};
    }
    return eInvoice["setting"];
}

QString eInvoiceQueryText(const CloudRequest& request, const char* key) {
    return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

std::int64_t eInvoiceNumberOf(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>()).toLongLong();
    return 0;
}

// The sort key of a row; the id breaks ties so that pages never overlap or leave gaps.
bool eInvoiceRowBefore(const Json& a, const Json& b, const std::string& field, bool descending) {
    const Json& left = a.value(field, Json());
    const Json& right = b.value(field, Json());
    if (left != right) return descending ? right < left : left < right;
    return a.value("id", std::string()) < b.value("id", std::string());
}

CloudAnswer getEInvoiceOrders(LocalCloud& cloud, const CloudRequest& request) {
    const int page = eInvoiceQueryText(request, "page").toInt();
    const int limit = eInvoiceQueryText(request, "limit").toInt();
    if (page < 1 || limit < 1 || eInvoiceQueryText(request, "shop_id").isEmpty()) {
        return CloudAnswer::error(400, 400, QStringLiteral("page, limit and shop_id are required"));
    }
    QList<std::int64_t> statuses;
    for (const QString& part : eInvoiceQueryText(request, "status").split(u',', Qt::SkipEmptyParts)) {
        statuses.append(part.toLongLong());
    }
    const std::string search = eInvoiceQueryText(request, "search").toStdString();
    std::vector<Json> rows;
    Json overview = Json::array();
    std::map<std::int64_t, std::pair<std::int64_t, double>> counts;
    for (const Json& row : eInvoiceOrdersState(cloud)["rows"]) {
        const std::int64_t status = row.value("e_invoice_status", 0);
        if (!search.empty() && row.value("code", std::string()).find(search) == std::string::npos) continue;
        auto& count = counts[status];
        ++count.first;
        count.second += row.value("grand_total", 0.0);
        if (!statuses.isEmpty() && !statuses.contains(status)) continue;
        rows.push_back(row);
    }
    std::string field = eInvoiceQueryText(request, "sort_field").toStdString();
    if (field.empty()) field = "payment_completion_time";
    const bool descending = eInvoiceQueryText(request, "sort_direction") != QStringLiteral("asc");
    std::sort(rows.begin(), rows.end(), [&](const Json& a, const Json& b) {
        return eInvoiceRowBefore(a, b, field, descending);
    });
    Json items = Json::array();
    for (std::size_t i = std::size_t(page - 1) * limit; i < rows.size() && items.size() < std::size_t(limit); ++i) {
        items.push_back(rows[i]);
    }
    for (const auto& [status, count] : counts) {
        overview.push_back({{"status", status}, {"cnt", count.first}, {"total_amount", count.second}});
    }
    return CloudAnswer::ok({{"total", rows.size()}, {"current_page", page}, {"item_per_page", limit},
                            {"total_item", rows.size()}, {"list_items", items}, {"overview", overview}});
}

// A one-page PDF that names the order: enough for a viewer to render.
QByteArray eInvoicePdfBytes(const QString& orderId) {
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        QByteArray(),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray safeId;
    for (const QChar c : orderId) {
        if (c.isLetterOrNumber() || c == u'-') safeId.append(char(c.toLatin1()));
    }
    const QByteArray stream = "BT /F1 14 Tf 20 150 Td (E-INVOICE) Tj 0 -30 Td (Order " + safeId + ") Tj ET";
    objects[3] = "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

CloudAnswer getEInvoicePdf(LocalCloud& cloud, const CloudRequest& request) {
    const QString orderId = eInvoiceQueryText(request, "order_id");
    if (orderId.isEmpty()) return CloudAnswer::error(400, 400, QStringLiteral("order_id is required"));
    return CloudAnswer::ok({{"url", (cloud.baseUrl() + QStringLiteral("/files/einvoice/") + orderId +
                                     QStringLiteral(".pdf")).toStdString()}});
}

// The provider's document store: public links, so a request carrying the shop's sign-in token
// is refused (it must never leave for a document host).
CloudAnswer getEInvoiceFile(LocalCloud&, const CloudRequest& request) {
    if (!request.header("authorization").isEmpty()) {
        return CloudAnswer::error(400, 400, QStringLiteral("document links take no credentials"));
    }
    QString name = request.path.section(u'/', -1);
    name.chop(4);
    return CloudAnswer::raw(eInvoicePdfBytes(name), "application/pdf");
}

Json* eInvoiceRowOf(LocalCloud& cloud, const std::string& orderId) {
    for (Json& row : eInvoiceOrdersState(cloud)["rows"]) {
        if (row.value("id", std::string()) == orderId) return &row;
    }
    return nullptr;
}

// Issues at most one invoice per batch id: a retried attempt gets the invoice of the first.
Json eInvoiceIssue(LocalCloud& cloud, const std::string& orderId, const std::string& batchId) {
    Json& invoices = eInvoiceProviderState(cloud)["invoices"];
    for (const Json& invoice : invoices) {
        if (!batchId.empty() && invoice.value("batch_id", std::string()) == batchId) return invoice;
    }
    const std::int64_t number = std::int64_t(invoices.size()) + 1;
    Json invoice = {{"order_id", orderId},
                    {"batch_id", batchId},
                    {"search_key", "SK" + std::to_string(1000 + number)},
                    {"url_lookup", "https://lookup.invalid/"},
                    {"mtt_info", {{"tax_code", "0101234567"}, {"invoice_no", number},
                                  {"tax_authority_code", "M1-24-TAX" + std::to_string(number)},
                                  {"invoice_publish_date", "2026-12-18 09:30:00"}}}};
    invoices.push_back(invoice);
    if (Json* row = eInvoiceRowOf(cloud, orderId)) {
        (*row)["e_invoice_status"] = 1;
        (*row)["e_invoice"] = {{"order_id", orderId}, {"search_key", invoice["search_key"]},
                               {"pdf_url", ""}, {"created_at", "2026-12-18 09:30:00"},
                               {"data", {{"mtt_info", invoice["mtt_info"]}}}};
    }
    return invoice;
}

CloudAnswer publishEInvoice(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.value("order_local_data", Json()).is_string()) {
        return CloudAnswer::error(400, 400, QStringLiteral("order_local_data is required"));
    }
    std::string batchId = body.value("batch_id", std::string());
    const Json order = Json::parse(body["order_local_data"].get<std::string>(), nullptr, false);
    if (batchId.empty() && order.is_object() && order.value("e_invoice", Json()).is_string()) {
        const Json record = Json::parse(order["e_invoice"].get<std::string>(), nullptr, false);
        if (record.is_object()) batchId = record.value("batch_id", std::string());
    }
    const Json invoice = eInvoiceIssue(cloud, body.value("order_id", std::string()), batchId);
    return CloudAnswer::ok({{"search_key", invoice["search_key"]},
                            {"url_lookup", invoice["url_lookup"]},
                            {"mtt_info", invoice["mtt_info"]}});
}

// Without order ids and without a period the request names no orders: refused rather than
// taken as "every order".
CloudAnswer publishMultipleEInvoices(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const bool hasIds = body.is_object() && body.value("order_ids", Json()).is_array() &&
                        !body["order_ids"].empty();
    const bool hasPeriod = body.is_object() && body.value("date_from", Json()).is_string() &&
                           body.value("date_to", Json()).is_string();
    if (!hasIds && !hasPeriod) {
        return CloudAnswer::error(400, 400, QStringLiteral("order_ids or a period is required"));
    }
    if (hasIds) {
        for (const Json& id : body["order_ids"]) {
            if (id.is_string()) eInvoiceIssue(cloud, id.get<std::string>(), "multi-" + id.get<std::string>());
        }
    } else {
        for (const Json& row : Json(eInvoiceOrdersState(cloud)["rows"])) {
            const std::string time = row.value("payment_completion_time", std::string());
            if (time >= body["date_from"].get<std::string>() && time <= body["date_to"].get<std::string>() &&
                row.value("e_invoice_status", 0) != 1) {
                const std::string id = row.value("id", std::string());
                eInvoiceIssue(cloud, id, "multi-" + id);
            }
        }
    }
    return CloudAnswer::ok(true);
}

CloudAnswer previewEInvoice(LocalCloud&, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.value("order_local_data", Json()).is_string()) {
        return CloudAnswer::error(400, 400, QStringLiteral("order_local_data is required"));
    }
    const QByteArray base64 = eInvoicePdfBytes(QStringLiteral("preview")).toBase64();
    // Providers wrap their Base64 text every 76 characters.
    QByteArray wrapped;
    for (qsizetype i = 0; i < base64.size(); i += 76) wrapped += base64.mid(i, 76) + "\n";
    return CloudAnswer::ok({{"data_base64", wrapped.toStdString()}});
}

CloudAnswer eInvoiceDraftCall(LocalCloud&, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("order_id") || !body.contains("external_app_identify_id")) {
        return CloudAnswer::error(400, 400, QStringLiteral("order_id and external_app_identify_id are required"));
    }
    return CloudAnswer::ok(true);
}

CloudAnswer getEInvoiceSummary(LocalCloud&, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("date_from")) {
        return CloudAnswer::error(400, 400, QStringLiteral("date_from is required"));
    }
    return CloudAnswer::ok({{"published_total_revenue", 0}, {"published_total_tax", 0}});
}

Json eInvoiceProviderView(const Json& provider) {
    Json view = provider;
    view.erase("validation_key");
    if (view.contains("options") && view["options"].is_object()) {
        for (const char* secret : {"password", "password_portal", "password_admin"}) view["options"].erase(secret);
    }
    return view;
}

CloudAnswer listIntegrations(LocalCloud& cloud, const CloudRequest& request) {
    if (request.query.hasQueryItem(QStringLiteral("validation_key"))) {
        return CloudAnswer::error(400, 400, QStringLiteral("the validation key goes in a header"));
    }
    const QByteArray key = request.header("x-validation-key");
    const bool connected = eInvoiceQueryText(request, "status") == QStringLiteral("connected");
    Json list = Json::array();
    for (const Json& provider : eInvoiceIntegrationsState(cloud)["providers"]) {
        const bool linked = provider.value("partner_shop_id", Json()).is_string();
        if (connected && !linked) continue;
        if (!connected && (key.isEmpty() || provider.value("validation_key", std::string()) != key.toStdString())) continue;
        list.push_back(eInvoiceProviderView(provider));
    }
    return CloudAnswer::ok(list);
}

Json* eInvoiceProviderOf(LocalCloud& cloud, std::int64_t id) {
    for (Json& provider : eInvoiceIntegrationsState(cloud)["providers"]) {
        if (provider.value("id", std::int64_t(0)) == id) return &provider;
    }
    return nullptr;
}

void eInvoiceMakeDefault(LocalCloud& cloud, std::int64_t id) {
    for (Json& provider : eInvoiceIntegrationsState(cloud)["providers"]) {
        provider["status"] = provider.value("id", std::int64_t(0)) == id ? 1 : 0;
    }
    eInvoiceSettingOf(cloud)["external_app_identify_id_default"] = id;
}

CloudAnswer registerIntegration(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    Json* provider = body.is_object() ? eInvoiceProviderOf(cloud, eInvoiceNumberOf(body.value("external_app_identify_id", Json())))
                                      : nullptr;
    if (!provider) return CloudAnswer::error(400, 400, QStringLiteral("unknown provider"));
    (*provider)["partner_shop_id"] = std::to_string(eInvoiceNumberOf(body.value("partner_shop_id", Json())));
    (*provider)["options"] = body.value("options", Json::object());
    if (eInvoiceSettingOf(cloud).value("external_app_identify_id_default", std::int64_t(0)) == 0) {
        eInvoiceMakeDefault(cloud, (*provider)["id"].get<std::int64_t>());
    }
    return CloudAnswer::ok(eInvoiceProviderView(*provider));
}

CloudAnswer updateIntegration(LocalCloud& cloud, const CloudRequest& request) {
    Json* provider = request.pathId() ? eInvoiceProviderOf(cloud, *request.pathId()) : nullptr;
    const Json body = request.json();
    if (!provider || !body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("unknown provider"));
    if (body.value("status", Json()) == Json(1)) eInvoiceMakeDefault(cloud, *request.pathId());
    if (body.value("options", Json()).is_object()) {
        if (!(*provider)["options"].is_object()) (*provider)["options"] = Json::object();
        for (const auto& [key, value] : body["options"].items()) (*provider)["options"][key] = value;
    }
    return CloudAnswer::ok(Json());
}

CloudAnswer unregisterIntegration(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::int64_t id = body.is_object() ? eInvoiceNumberOf(body.value("external_app_identify_id", Json())) : 0;
    Json* provider = eInvoiceProviderOf(cloud, id);
    if (!provider) return CloudAnswer::error(400, 400, QStringLiteral("unknown provider"));
    provider->erase("partner_shop_id");
    provider->erase("options");
    (*provider)["status"] = 0;
    if (eInvoiceSettingOf(cloud).value("external_app_identify_id_default", std::int64_t(0)) == id) {
        eInvoiceSettingOf(cloud)["external_app_identify_id_default"] = 0;
    }
    return CloudAnswer::ok(Json());
}

}  // namespace

void addEInvoiceEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/e-invoice/orders"), getEInvoiceOrders);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/e-invoice/pdf"), getEInvoicePdf);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/files/einvoice/*"), getEInvoiceFile);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/e-invoice/publish"), publishEInvoice);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/e-invoice/publish-multiple"), publishMultipleEInvoices);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/e-invoice/preview"), previewEInvoice);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/e-invoice/create-draft"), eInvoiceDraftCall);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/e-invoice/publish-draft-e-invoice"), eInvoiceDraftCall);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/report/e-invoice-summary"), getEInvoiceSummary);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/integrations"), listIntegrations);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/integrations/register"), registerIntegration);
    cloud.route(QStringLiteral("PATCH"), QStringLiteral("/api/integrations/{id}"), updateIntegration);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/integrations/unregister"), unregisterIntegration);
}

}  // namespace local_cloud
