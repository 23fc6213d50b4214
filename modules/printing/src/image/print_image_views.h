#pragma once

#include "printing/image/print_block.h"
#include "printing/model/print_data.h"
#include "printing/print_template/component_config.h"

#include <QByteArray>

// The composite and item views of an image-mode printout, each a pure function of what it is
// given; the renderer's component switch is their only caller.
namespace PrintImageViews {

// Money on paper is never shortened ("1.24M" would hide the change a customer is owed).
QString money(std::optional<double> value, bool positiveSign = false);
QString plainNumber(std::optional<double> value);
QString inputNumber(double value);
QString percent(double value);
QString priceNumber(double value);  // an amount without the unit

// Header, totals and information views.
PrintBlockPtr shopLogo(const QByteArray& bytes, bool withName, const std::optional<QString>& shopName,
                       double logoSize);
PrintBlockPtr discountSurcharge(const QList<DiscountSurchargeData>& entries,
                                const ComponentConfig& config, bool forPrinting);
PrintBlockPtr taxItems(const std::vector<std::pair<QString, double>>& taxes,
                       const ComponentConfig& config, bool forPrinting);
PrintBlockPtr taxExtend(double totalPay, const ComponentConfig& config, bool forPrinting);
PrintBlockPtr prePaidCardInfo(const PrintData& data, bool forPrinting);
PrintBlockPtr einvoiceInfo(const PrintData& data, bool forPrinting);
PrintBlockPtr customerPointInfo(const PrintData& data, bool forPrinting);
PrintBlockPtr qrInfo(const ComponentConfig& config, const std::optional<Json>& qrData,
                     bool forPrinting);
PrintBlockPtr qrPoint(const ComponentConfig& config, const std::optional<QString>& link);
PrintBlockPtr eInvoiceLookup(const QString& link, std::optional<std::int64_t> minutes,
                             const std::optional<QString>& issueTimes);
QString eInvoiceNoteText(std::optional<std::int64_t> minutes, const std::optional<QString>& issueTimes);
PrintBlockPtr infoOrderAdvanced(const ComponentConfig& config, const PrintData& data,
                                bool forPrinting, const QString& languageCode);

// Item views.
PrintBlockPtr itemTitle(const ComponentConfig& config, bool forPrinting);
PrintBlockPtr itemTwoLine(const PrintData& data, const ComponentConfig& config,
                          const ConfigMap& configs, bool forPrinting);
PrintBlockPtr itemOneLine(const PrintData& data, const ComponentConfig& config,
                          const ConfigMap& configs, bool forPrinting);
PrintBlockPtr kitchenItemTable(const PrintData& data, const ComponentConfig& config,
                               bool forPrinting);
PrintBlockPtr returnItemTitle(bool forPrinting);
PrintBlockPtr returnItem(const PrintData& data, bool forPrinting);
PrintBlockPtr giftExchangeItemTitle(bool forPrinting);
PrintBlockPtr giftExchangeItem(const PrintData& data, bool forPrinting);
PrintBlockPtr serviceItemTitle(const ComponentConfig& config, bool forPrinting);
PrintBlockPtr serviceItem(const PrintData& data, bool forPrinting);
PrintBlockPtr tipItem(const QString& title, const ComponentConfig& config, bool forPrinting);

}  // namespace PrintImageViews
