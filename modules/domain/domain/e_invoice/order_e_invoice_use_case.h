#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "data/e_invoice/e_invoice_info.h"

class EInvoiceRemote;
struct CreateDraftEInvoiceParam;
struct Order;

namespace QCoro {
template <typename T>
class Task;
}

// The order service's e-invoice calls: issuing an order's invoice, drafts and the preview.
// Failures of the call pass on to the caller.
class OrderEInvoiceUseCase {
public:
    // The signed-in shop's name and code, which the provider prints on the invoice.
    using ShopIdentity = std::function<std::pair<QString, QString>()>;
    OrderEInvoiceUseCase(std::shared_ptr<EInvoiceRemote> remote, ShopIdentity shopIdentity = {});

    // The order's server map as JSON text with the shop's name and code added.
    QString orderLocalData(const Order& order) const;
    // The issue request of an order from its stored record. The record's batch id goes at the
    // top as well, so that the provider can tell a retried attempt from a new one.
    Json publishRequest(const Order& order) const;
    QCoro::Task<EInvoiceInfo> publishEInvoice(Order order);
    QCoro::Task<bool> publishDraftEInvoice(std::int64_t externalAppIdentifyId, QString orderId,
                                           std::int64_t shopId);
    QCoro::Task<bool> createDraftEInvoice(CreateDraftEInvoiceParam param);
    // The document as Base64 text, or none.
    QCoro::Task<std::optional<QString>> previewEInvoice(Json map);

private:
    std::shared_ptr<EInvoiceRemote> remote_;
    ShopIdentity shopIdentity_;
};
