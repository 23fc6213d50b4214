// The item header and item list of a text-mode printout.
#include "printing/builders/print_text_builder.h"

#include "common/clock.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"

#include <QDateTime>

namespace {

// Each component's fixed column shares; −1 never takes part in the split.
QList<int> itemListFlex(const QString& id) {
    if (id == "viewTitleGeneral") return {1, 3, 2};
    if (id == "viewListItemGeneral") return {-1, 1, 3, 2};
    return {19, 4, 12, 14};
}

// The width of each used column, −1 for a column that does not print.
QList<int> itemListWidths(const TextReceiptComponent& c, int width) {
    const QList<int> flex = itemListFlex(c.id);
    const qsizetype used = std::min(flex.size(), c.extendContent.size());
    int total = 0;
    for (qsizetype i = 0; i < used; ++i) {
        if (c.extendContent[i].enabled && flex[i] != -1) total += flex[i];
    }
    QList<int> widths;
    int sum = 0;
    for (qsizetype i = 0; i < used; ++i) {
        const bool takesPart = c.extendContent[i].enabled && flex[i] != -1 && total > 0;
        widths += takesPart ? width * flex[i] / total : -1;
        if (takesPart) sum += widths.last();
    }
    // The remainder goes to the last used column, and is lost when that one does not print.
    if (!widths.isEmpty() && sum < width && widths.last() != -1) widths.last() += width - sum;
    return widths;
}

bool itemListColumn(const QList<int>& widths, qsizetype i) {
    return i < widths.size() && widths[i] != -1;
}

QString itemListMoney(std::optional<double> v) {
    return NumberFormatUtils::format(v.value_or(0));
}
QString itemListNumber(double v) {
    NumberFormatOptions options;
    options.isCurrency = false;
    options.isReduce = false;
    return NumberFormatUtils::format(v, options);
}

// A label wrapped to the left part with the amount beside its first line.
QStringList itemListSplitRow(const QString& label, const QString& amount, int width) {
    const int right = width / 3;
    const int left = width - right;
    QStringList rows;
    const QStringList wrapped = PrintTextBuilder::wrapText(label, left);
    for (qsizetype i = 0; i < wrapped.size(); ++i) {
        rows += PrintTextBuilder::leftAlign(wrapped[i], left) +
                (i == 0 ? PrintTextBuilder::rightAlign(amount, right) : QString());
    }
    return rows;
}

bool itemListShowsToppingPrice(const TextReceiptComponent& c) {
    for (const TextReceiptColumn& e : c.extendContent) {
        if (e.enabled && (e.value.contains("ITEM_TOTAL_PRICE") || e.value.contains("ITEM_PRICE"))) {
            return true;
        }
    }
    return false;
}

// "HH:mm" of a stored date and time; the time now when it does not read.
QString itemListTimeOfDay(const QString& stored) {
    const QDateTime at = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return (at.isValid() ? at : Clock::instance().now()).toString(QStringLiteral("HH:mm"));
}

QStringList itemListServiceSubjectGroup(const TextReceiptItem& item, int width) {
    QStringList lines;
    const QString heading =
        item.itemName.trimmed().isEmpty() ? item.serviceSubjectTitle : item.itemName;
    if (!heading.trimmed().isEmpty()) {
        lines += PrintTextBuilder::centerText("**" + heading + "**", width);
    }
    for (const auto& [label, value] : item.serviceSubjectValues) {
        if (value.isEmpty()) continue;
        lines += PrintTextBuilder::wrapText(label.isEmpty() ? value : label + ": " + value, width);
    }
    return lines;
}

}  // namespace

QString PrintTextBuilder::itemsHeader(const TextReceiptComponent& config, int width) {
    const QList<int> widths = itemListWidths(config, width);
    QString line;
    bool first = true;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        if (widths[i] == -1) continue;
        const QString& title = config.extendContent[i].title;
        line += first ? leftAlign(title, widths[i]) : rightAlign(title, widths[i]);
        first = false;
    }
    return line;
}

QStringList PrintTextBuilder::itemsList(const TextReceiptInput& data, int width,
                                        const TextReceiptComponent& config) {
    const QList<int> widths = itemListWidths(config, width);
    const bool firstForm = config.id == "viewListItemGeneral";
    const S s = S::current();
    QStringList lines;
    for (qsizetype index = 0; index < data.items.size(); ++index) {
        const TextReceiptItem& item = data.items[index];
        if (item.isCategoryItem) {
            lines += centerText(item.itemName, width);
            continue;
        }
        if (item.isServiceSubjectGroupItem) {
            lines += itemListServiceSubjectGroup(item, width);
            continue;
        }
        const QString name = item.hasCanceled ? "(CANCELED) " + item.itemName : item.itemName;
        const QString numbers[] = {QString(), itemListNumber(item.itemQuantity),
                                   itemListMoney(item.itemPrice), itemListMoney(item.totalPrice)};
        if (firstForm) {
            lines += wrapText(name, width);
            QString row;
            for (qsizetype i = 1; i <= 3; ++i) {
                if (!itemListColumn(widths, i)) continue;
                row += i == 1 ? leftAlign(numbers[i], widths[i]) : rightAlign(numbers[i], widths[i]);
            }
            if (!row.isEmpty()) lines += row;
        } else {
            const int nameWidth = itemListColumn(widths, 0) ? widths[0] : 0;
            QString row;
            for (qsizetype i = 1; i <= 3; ++i) {
                if (itemListColumn(widths, i)) row += rightAlign(numbers[i], widths[i]);
            }
            if (nameWidth > 0) {
                const QStringList wrapped = wrapText(name, nameWidth);
                for (qsizetype i = 0; i < wrapped.size(); ++i) {
                    lines += leftAlign(wrapped[i], nameWidth) + (i == 0 ? row : QString());
                }
            } else if (!row.isEmpty()) {
                lines += row;
            }
        }
        if (!item.giftPromotionName.trimmed().isEmpty()) lines += wrapText(item.giftPromotionName, width);
        if (data.itemComponents.contains("topping")) {
            for (const TextReceiptTopping& t : item.toppingData) {
                const QString text = "+ " + t.name + " x " + itemListNumber(t.quantity);
                if (t.totalPrice > 0 && itemListShowsToppingPrice(config)) {
                    lines += itemListSplitRow(text, itemListMoney(t.totalPrice), width);
                } else {
                    lines += wrapText(text, width - 2);
                }
            }
        }
        if (item.timeBands && data.itemComponents.contains("timeServiceInfo")) {
            NumberFormatOptions noSymbol;
            noSymbol.showUnit = false;
            for (const BreakdownItem& band : *item.timeBands) {
                lines += band.startTime.toString("HH:mm") + " ~ " + band.endTime.toString("HH:mm") +
                         " : " + formatDurationForDisplay(int(band.durationMinutes));
                QString rate = band.name + " - " + itemListMoney(band.rate);
                if (!band.isOpenDoorPrice) rate += "/" + item.itemUnitName;
                lines += dualText(rate, NumberFormatUtils::format(band.price, noSymbol), width);
            }
        }
        if (item.discountPrice > 0 && data.itemComponents.contains("discountItem")) {
            QString label = "- " + item.discountReason.value_or(s.discount());
            if (item.discountPercent > 0) label += " (" + NumberFormatUtils::formatPercent(item.discountPercent, 100) + ")";
            lines += itemListSplitRow(label, "-" + itemListMoney(item.discountPrice), width);
        }
        if (item.surchargePrice > 0 && data.itemComponents.contains("surchargeItem")) {
            QString label = "+ " + item.surchargeReason.value_or(s.surcharge());
            if (item.surchargePercent > 0) label += " (" + NumberFormatUtils::formatPercent(item.surchargePercent, 100) + ")";
            lines += itemListSplitRow(label, "+" + itemListMoney(item.surchargePrice), width);
        }
        if (item.taxPrice > 0 && data.itemComponents.contains("taxItem")) {
            lines += itemListSplitRow(
                "+ " + s.tax() + " (" + NumberFormatUtils::formatPercent(item.taxPercent, 100) + ")",
                "+" + itemListMoney(item.taxPrice), width);
        }
        if (!item.note.trimmed().isEmpty() && data.itemComponents.contains("itemNote")) {
            lines += wrapText(s.note() + ": " + item.note, width - 2);
        }
        if (data.itemComponents.contains("extendStaffService") && item.productType == 2) {
            const QString start = itemListTimeOfDay(item.timeStart);
            const QString end = itemListTimeOfDay(item.timeEnd);
            lines += item.staffSvName.trimmed().isEmpty()
                         ? start + " - " + end
                         : s.staff() + ": " + item.staffSvName + " - (" + start + " - " + end + ")";
        }
        if (index + 1 < data.items.size()) lines += dashedDivider(width);
    }
    return lines;
}
