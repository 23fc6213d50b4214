#include "domain/order_engine/order_logging_service.h"

#include <algorithm>

#include "common/utils/json_parse.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"
#include "domain/order_engine/order_session.h"

namespace {

QString logAmount(double value) {
    return NumberFormatUtils::format(value);
}

QString logQuantity(double value) {
    NumberFormatOptions options;
    options.isCurrency = false;
    return NumberFormatUtils::format(value, options);
}

QString logPercent(double value) {
    return NumberFormatUtils::formatPercent(value, 100);
}

QString logQuoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString logText(const Json& value) {
    return ParseUtils::getString(value).value_or(QString());
}

Json logEntry(const QString& id, const QString& name, const QString& device, const QString& action,
              Json details) {
    Json entry = Json::object();
    entry["accountId"] = id.toStdString();
    entry["accountName"] = name.toStdString();
    entry["deviceName"] = device.toStdString();
    entry["action"] = action.toStdString();
    entry["details"] = std::move(details);
    return entry;
}

Json logReadEntry(const Json& element) {
    const auto field = [&](const char* key) {
        const auto it = element.find(key);
        return it == element.end() ? QString() : logText(*it);
    };
    Json details = Json::array();
    if (const auto it = element.find("details"); it != element.end() && it->is_array()) {
        for (const Json& line : *it) {
            if (const std::optional<QString> text = ParseUtils::getString(line)) {
                details.push_back(text->toStdString());
            }
        }
    }
    return logEntry(field("accountId"), field("accountName"), field("deviceName"),
                    field("action"), std::move(details));
}

void logAction(Order& order, const OrderSession& session, const QString& action,
               const QString& text, const QString& detail = QString(), bool setAction = true) {
    const QString accountId = QString::number(session.accountId);
    QString line = session.nowText() + QLatin1Char(' ') + text;
    const QString name = OrderNameExt::orderName(order);
    if (!name.isEmpty()) line += QStringLiteral(" đơn ") + name;
    if (!detail.isEmpty()) line += QLatin1Char(' ') + detail;

    Json entries = Json::array();
    const QString present = order.logOrder.value_or(QString());
    if (!present.isEmpty()) {
        const std::optional<Json> decoded = JsonParse::tryParse(present.toStdString());
        if (decoded && decoded->is_array()) {
            for (const Json& element : *decoded) {
                if (element.is_object()) entries.push_back(logReadEntry(element));
            }
        } else {
            Json details = Json::array();
            details.push_back(present.toStdString());
            entries.push_back(logEntry(accountId, session.accountName, session.loginDeviceName,
                                       action, std::move(details)));
        }
    }

    Json* mine = nullptr;
    for (Json& entry : entries) {
        const bool same = accountId.isEmpty()
                              ? entry["accountId"] == "" &&
                                    entry["accountName"] == session.accountName.toStdString()
                              : entry["accountId"] == accountId.toStdString();
        if (same) {
            mine = &entry;
            break;
        }
    }
    if (mine == nullptr) {
        entries.push_back(logEntry(accountId, session.accountName, session.loginDeviceName, action,
                                   Json::array()));
        mine = &entries.back();
    }
    (*mine)["action"] = action.toStdString();
    (*mine)["details"].push_back(line.toStdString());
    order.logOrder =
        QString::fromStdString(entries.dump(-1, ' ', false, Json::error_handler_t::replace));
    if (setAction) order.action = action;
}

QString logItemQuantities(const std::vector<OrderItem>& items, const QString& prefix) {
    QStringList parts;
    for (const OrderItem& item : items) {
        parts << prefix + logQuoted(item.productName) + QStringLiteral(" x") + logQuantity(item.number);
    }
    return parts.join(QStringLiteral(", "));
}

QString logOptionNames(const std::vector<ProductOptionItem>& options) {
    QStringList names;
    for (const ProductOptionItem& option : options) names << option.name;
    return names.join(QStringLiteral(", "));
}

QString logAddedItem(const OrderItem& item) {
    QString text = logQuoted(item.productName) + QStringLiteral(" x") + logQuantity(item.number) +
                   QStringLiteral(" với đơn giá ") + logAmount(item.price);
    const std::vector<ProductOptionItem>& options = item.options.items();
    if (!options.empty()) text += QStringLiteral(", ") + logOptionNames(options);
    if (item.discountPercent > 0 || item.discountPrice > 0) {
        text += QStringLiteral(", giảm giá ") + (item.discountPrice > 0
                                                      ? logAmount(item.discountPrice)
                                                      : logPercent(item.discountPercent));
    }
    if (item.surchargePercent > 0 || item.surchargePrice > 0) {
        text += QStringLiteral(", phụ thu ") + (item.surchargePrice > 0
                                                     ? logAmount(item.surchargePrice)
                                                     : logPercent(item.surchargePercent));
    }
    const QString note = item.noteProduct.value_or(QString());
    if (!note.isEmpty()) text += QStringLiteral(", ghi chú: ") + note;
    return text;
}

QString logDischargeValue(const Order& order, const DischargeDto& entry) {
    if (entry.isPercent == true) return logPercent(entry.percent);
    return logAmount(OrderInfoExt::isTaxByProduct(order) ? entry.price : entry.priceBeforeTax);
}

}  // namespace

namespace OrderRemoveSystemCodes {

QString code(OrderRemoveSystemCode value) {
    switch (value) {
        case OrderRemoveSystemCode::r101EmptyOrder: return QStringLiteral("R101");
        case OrderRemoveSystemCode::r10201NotCombinable: return QStringLiteral("R102.01");
        case OrderRemoveSystemCode::r10202InvalidTime: return QStringLiteral("R102.02");
        case OrderRemoveSystemCode::r10203InvalidChannel: return QStringLiteral("R102.03");
        case OrderRemoveSystemCode::r10204InvalidCustomer: return QStringLiteral("R102.04");
        case OrderRemoveSystemCode::r10205MaxUseReached: return QStringLiteral("R102.05");
        case OrderRemoveSystemCode::r10206MaxDailyUseReached: return QStringLiteral("R102.06");
        case OrderRemoveSystemCode::r10207OrderValueNotEnough: return QStringLiteral("R102.07");
        case OrderRemoveSystemCode::r10208InvalidItemQuantity: return QStringLiteral("R102.08");
        case OrderRemoveSystemCode::r10209InvalidTimeSlot: return QStringLiteral("R102.09");
    }
    return QString();
}

QString logMarker(OrderRemoveSystemCode value) {
    return QLatin1Char('#') + code(value);
}

QString logMarkerWithRestoreReason(OrderRemoveSystemCode value,
                                   const std::optional<QString>& restoreReasonCode) {
    if (restoreReasonCode && !restoreReasonCode->isEmpty()) {
        return logMarker(value) + QLatin1Char('-') + *restoreReasonCode;
    }
    return logMarker(value);
}

}  // namespace OrderRemoveSystemCodes

void OrderLoggingService::saveOrder(Order& order, const OrderSession& session, bool isNew) {
    logAction(order, session, isNew ? QStringLiteral("add") : QStringLiteral("edit"),
              isNew ? QStringLiteral("tạo mới") : QStringLiteral("lưu"));
}

void OrderLoggingService::addItems(Order& order, const OrderSession& session,
                                   const std::vector<OrderItem>& items) {
    if (items.empty()) return;
    QStringList parts;
    for (const OrderItem& item : items) parts << logAddedItem(item);
    logAction(order, session, QStringLiteral("add"), QStringLiteral("thêm sản phẩm"),
              parts.join(QStringLiteral(", ")));
}

void OrderLoggingService::updateItems(Order& order, const OrderSession& session,
                                      const OrderItem& newItem, const OrderItem& oldItem) {
    QString change;
    const auto part = [&](const char* label, const QString& before, const QString& after) {
        if (before != after) {
            change += QString::fromUtf8(label) + before + QStringLiteral(" -> ") + after;
        }
    };
    part(", số lượng: ", logQuantity(oldItem.number), logQuantity(newItem.number));
    part(", đơn vị: ", oldItem.unitName.value_or(QString()), newItem.unitName.value_or(QString()));
    part(", đơn giá: ", logAmount(oldItem.price), logAmount(newItem.price));
    part(", giảm giá: ", logAmount(oldItem.discountPrice), logAmount(newItem.discountPrice));
    part(", phụ thu: ", logAmount(oldItem.surchargePrice), logAmount(newItem.surchargePrice));
    part(", giảm giá: ", logPercent(oldItem.discountPercent), logPercent(newItem.discountPercent));
    part(", phụ thu: ", logPercent(oldItem.surchargePercent), logPercent(newItem.surchargePercent));
    const QString oldNote = oldItem.noteProduct.value_or(QString());
    const QString newNote = newItem.noteProduct.value_or(QString());
    if (oldNote.isEmpty() != newNote.isEmpty()) part(", ghi chú: ", oldNote, newNote);

    const std::vector<ProductOptionItem>& newOptions = newItem.options.items();
    const std::vector<ProductOptionItem>& oldOptions = oldItem.options.items();
    const auto missingFrom = [](const std::vector<ProductOptionItem>& from,
                                const std::vector<ProductOptionItem>& other) {
        std::vector<ProductOptionItem> missing;
        for (const ProductOptionItem& option : from) {
            const bool found = std::any_of(other.begin(), other.end(), [&](const auto& o) {
                return o.localId == option.localId;
            });
            if (!found) missing.push_back(option);
        }
        return missing;
    };
    const std::vector<ProductOptionItem> added = missingFrom(newOptions, oldOptions);
    const std::vector<ProductOptionItem> removed = missingFrom(oldOptions, newOptions);
    if (!added.empty()) change += QStringLiteral(", thêm: ") + logOptionNames(added);
    if (!removed.empty()) change += QStringLiteral(", xóa: ") + logOptionNames(removed);
    if (change.isEmpty()) return;
    logAction(order, session, QStringLiteral("edit"), QStringLiteral("cập nhật sản phẩm"),
              logQuoted(newItem.productName) + change);
}

void OrderLoggingService::cancelItem(Order& order, const OrderSession& session,
                                     const OrderItem& item) {
    logAction(order, session, QStringLiteral("cancel"), QStringLiteral("hủy sản phẩm"),
              logQuoted(item.productName) + QStringLiteral(", lý do: ") +
                  item.cancelReason.value_or(QString()));
}

void OrderLoggingService::returnItems(Order& order, const OrderSession& session,
                                      const std::vector<OrderItem>& items) {
    logAction(order, session, QStringLiteral("edit"), QStringLiteral("trả món"),
              logItemQuantities(items, QStringLiteral(": ")));
}

void OrderLoggingService::printKitchen(Order& order, const OrderSession& session,
                                       const std::vector<OrderItem>& items) {
    logAction(order, session, QStringLiteral("edit"), QStringLiteral("in lại bếp"),
              logItemQuantities(items, QStringLiteral(": ")));
}

void OrderLoggingService::printProvisional(Order& order, const OrderSession& session) {
    logAction(order, session, QStringLiteral("edit"), QStringLiteral("in tạm tính"));
}

void OrderLoggingService::printBill(Order& order, const OrderSession& session) {
    logAction(order, session, QStringLiteral("edit"), QStringLiteral("in lại hóa đơn"));
}

void OrderLoggingService::changeTax(Order& order, const OrderSession& session, double taxPercent) {
    logAction(order, session, QStringLiteral("edit"),
              QStringLiteral("cập nhật thuế ") + logPercent(taxPercent));
}

void OrderLoggingService::updatePromotion(Order& order, const OrderSession& session,
                                          const std::vector<QString>& promotionNames) {
    logAction(order, session, QStringLiteral("edit"), QStringLiteral("cập nhật khuyến mãi"),
              QStringLiteral(": ") +
                  QStringList(promotionNames.begin(), promotionNames.end()).join(QStringLiteral(", ")));
}

void OrderLoggingService::selectPromotionItems(Order& order, const OrderSession& session,
                                               const std::vector<OrderItem>& items) {
    if (items.empty()) return;
    logAction(order, session, QStringLiteral("edit"), QStringLiteral("chọn món khuyến mãi"),
              logItemQuantities(items, QString()));
}

void OrderLoggingService::changeOrderDiscountSurcharge(Order& order, const OrderSession& session,
                                                       const std::vector<DischargeDto>& entries,
                                                       bool isDiscount) {
    QStringList parts;
    for (const DischargeDto& entry : entries) {
        QString part = (isDiscount ? QStringLiteral("thêm giảm giá ") : QStringLiteral("thêm phụ thu ")) +
                       logDischargeValue(order, entry);
        if (entry.reason && !entry.reason->isEmpty()) part += QStringLiteral(", lý do: ") + *entry.reason;
        parts << part;
    }
    logAction(order, session, QStringLiteral("edit"), parts.join(QStringLiteral(", ")));
}

void OrderLoggingService::removeOrderDiscountSurcharge(
    Order& order, const OrderSession& session, const DischargeDto& entry, bool isDiscount,
    const std::optional<QString>& restoreReasonCode,
    std::optional<OrderRemoveSystemCode> systemCode) {
    QString text = (isDiscount ? QStringLiteral("xóa giảm giá ") : QStringLiteral("xóa phụ thu ")) +
                   logDischargeValue(order, entry);
    if (entry.reason && !entry.reason->isEmpty()) text += QLatin1Char('(') + *entry.reason + QLatin1Char(')');
    if (systemCode) {
        text += QLatin1Char(' ') +
                OrderRemoveSystemCodes::logMarkerWithRestoreReason(*systemCode, restoreReasonCode);
    }
    logAction(order, session, QStringLiteral("edit"), text);
}

void OrderLoggingService::changeCustomer(Order& order, const OrderSession& session,
                                         const QString& newName, std::optional<std::int64_t> newId,
                                         const QString& oldName,
                                         std::optional<std::int64_t> oldId) {
    if (oldId && *oldId != 0 && oldId == newId) return;
    QString text = QStringLiteral("thêm khách hàng ") + newName;
    if (!oldName.isEmpty() && !newName.isEmpty()) {
        text = QStringLiteral("sửa khách hàng ") + oldName + QStringLiteral(" -> ") + newName;
    } else if (!oldName.isEmpty()) {
        text = QStringLiteral("xóa khách hàng ") + oldName;
    }
    logAction(order, session, QStringLiteral("edit"), text);
}

void OrderLoggingService::changeNote(Order& order, const OrderSession& session,
                                     const QString& oldNote, const QString& newNote) {
    QString text = QStringLiteral("thêm ghi chú");
    if (!oldNote.isEmpty() && !newNote.isEmpty()) {
        text = QStringLiteral("sửa ghi chú");
    } else if (!oldNote.isEmpty()) {
        text = QStringLiteral("xóa ghi chú");
    }
    logAction(order, session, QStringLiteral("edit"), text,
              newNote.isEmpty() ? QString() : QStringLiteral(": ") + newNote);
}

void OrderLoggingService::changeSaleChannel(Order& order, const OrderSession& session,
                                            const QString& channelName) {
    logAction(order, session, QStringLiteral("change_sale_channel"),
              QStringLiteral("chọn kênh bán hàng ") + channelName);
}

void OrderLoggingService::changeCommission(Order& order, const OrderSession& session,
                                           const QString& pricePolicyName) {
    logAction(order, session, QStringLiteral("change_commission"),
              QStringLiteral("chọn chính sách giá ") + pricePolicyName);
}

void OrderLoggingService::changePaymentMethod(Order& order, const OrderSession& session,
                                              const QString& assetName) {
    logAction(order, session, QStringLiteral("change_asset"),
              QStringLiteral("chọn phương thức thanh toán ") + assetName);
}

void OrderLoggingService::payment(Order& order, const OrderSession& session) {
    logAction(order, session, QStringLiteral("payment_order"), QStringLiteral("thanh toán"));
}

void OrderLoggingService::addCustomAction(Order& order, const OrderSession& session,
                                          const QString& text) {
    logAction(order, session, QStringLiteral("payment_order"), text);
}

void OrderLoggingService::moveTable(Order& order, const OrderSession& session,
                                    const QString& tableLabel) {
    logAction(order, session, QStringLiteral("change_table"), QStringLiteral("chuyển bàn"),
              QStringLiteral("đến ") + tableLabel);
}

void OrderLoggingService::mergeTable(Order& order, const OrderSession& session,
                                     const QString& fromOrderName, const QString& toOrderName) {
    logAction(order, session, QStringLiteral("merge_table"), QStringLiteral("gộp "),
              QStringLiteral("(gộp đơn ") + fromOrderName + QStringLiteral(" vào đơn ") +
                  toOrderName + QLatin1Char(')'));
}

void OrderLoggingService::splitOrder(Order& newOrder, const OrderSession& session,
                                     const QString& sourceOrderName) {
    logAction(newOrder, session, QStringLiteral("divide"), QStringLiteral("tách"),
              QStringLiteral("từ đơn ") + sourceOrderName + QStringLiteral(" với các món: ") +
                  logItemQuantities(newOrder.orderItems.items(), QString()));
}

void OrderLoggingService::promotionRestoreFailure(Order& order, const OrderSession& session,
                                                  const QString& restoreCode) {
    logAction(order, session, QStringLiteral("edit"), QLatin1Char('#') + restoreCode, QString(),
              false);
}
