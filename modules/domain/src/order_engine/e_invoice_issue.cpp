#include "domain/order_engine/e_invoice_issue.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QUrlQuery>

#include <exception>

#include "common/deployment_settings.h"
#include "common/services/log_utils.h"
#include "data/entities/order/order.h"

namespace {

QString issueErrorText(std::exception_ptr error) {
    return LogUtils::getMessage(error);
}

// The host as a settings value names it: no scheme, no path, no trailing dot.
QString issueHostOf(const QString& domain) {
    QString text = domain.trimmed().toLower();
    if (!text.contains(QStringLiteral("://"))) text.prepend(QStringLiteral("https://"));
    return QUrl(text).host();
}

}  // namespace

namespace OrderUtils {

QCoro::Task<IssueInvoiceResult> performPublishEInvoice(const EInvoiceIssueEnvironment& env,
                                                       Order& order, bool fromPayment) {
    IssueInvoiceResult result;
    while (true) {
        std::exception_ptr error;
        try {
            IssuedEInvoice info = co_await env.publishEInvoice(order);
            result.info = std::move(info);
            break;
        } catch (...) {
            error = std::current_exception();
        }
        if (env.closeLoading) env.closeLoading();
        const auto [retry, later] = co_await env.showPublishFailedDialog(issueErrorText(error),
                                                                         fromPayment);
        if (env.showLoading) env.showLoading();
        if (!retry) {
            result.issueLater = fromPayment && later;
            break;
        }
    }
    if (result.info) {
        order.urlLookup = result.info->urlLookup;
        order.searchKey = result.info->searchKey;
        order.sellerTaxCode = result.info->sellerTaxCode;
        order.invoiceNo = result.info->invoiceNo;
        order.codeOfTax = result.info->codeOfTax;
    }
    co_return result;
}

QString eInvoiceLookupValue(const QString& lookupCode) {
    QString value;
    const qsizetype whole = lookupCode.size() / 5 * 5;
    for (qsizetype i = 0; i < whole; i += 5) value += QLatin1Char('-') + lookupCode.mid(i, 5);
    return value + lookupCode.mid(whole);
}

QString getEInvoiceLookupLink(const QString& lookupCode, const QString& apiDomain) {
    const DeploymentSettings& settings = DeploymentSettings::instance();
    const QString host = issueHostOf(apiDomain);
    QString index;
    bool retail = false;
    for (const char* number : {"1", "2", "3"}) {
        const QString listed =
            issueHostOf(settings.value(QStringLiteral("einvoice_api_host_") + number));
        if (!host.isEmpty() && listed == host) index = QString::fromLatin1(number);
    }
    if (!host.isEmpty() &&
        issueHostOf(settings.value(QStringLiteral("einvoice_api_host_retail"))) == host) {
        index = QStringLiteral("1");
        retail = true;
    }
    QUrl page(settings.value(retail ? QStringLiteral("einvoice_lookup_page_retail")
                                    : QStringLiteral("einvoice_lookup_page")));
    QUrlQuery query(page);
    query.addQueryItem(QStringLiteral("lookup"), index + eInvoiceLookupValue(lookupCode));
    page.setQuery(query);
    return page.toString();
}

}  // namespace OrderUtils
