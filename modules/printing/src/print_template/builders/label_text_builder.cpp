#include "printing/builders/label_text_builder.h"

#include "common/json.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_helpers.h"
#include "printing/command/tspl_command.h"
#include "resources/s.h"

#include <QDateTime>

QString LabelTextBuilder::removeChineseCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x4E00 || c.unicode() > 0x9FA5) out += c;
    }
    return out;
}

QString LabelTextBuilder::text(const QString& content, int limit) {
    QStringList rows;
    QString current;
    const QStringList words = content.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString candidate = current.isEmpty() ? words[i] : current + ' ' + words[i];
        if (candidate.size() > limit) {
            rows += current;  // closed even when empty: a long first word starts on the next row
            current = words[i];
        } else {
            current = candidate;
        }
    }
    rows += current;
    QString out;
    for (const QString& row : rows) {
        y_ = y_ == 0 ? kFirstY : y_ + kRowHeight;
        out += TsplCommand::textLine(row, kX, y_);
    }
    return out;
}

QString LabelTextBuilder::alignRight(const QString& content, int y) const {
    return TsplCommand::textLine(content, int((rowWidth() - content.size()) * kDotsPerChar + kX), y);
}

double LabelTextBuilder::grandTotalItem(const LabelTextInput& d) {
    const double n = d.totalQuantity;
    double toppings = 0;
    for (const LabelTextTopping& t : d.toppingData) toppings += t.quantity * t.price;
    double tax = 0;
    if (!d.taxSetting.trimmed().isEmpty()) {
        const Json setting = Json::parse(d.taxSetting.toStdString(), nullptr, false);
        if (!setting.is_discarded() && setting.is_object()) {
            const auto byProduct = ParseUtils::getInt(setting.value("calculating_tax_according_to", Json()));
            const auto included = ParseUtils::getInt(setting.value("selling_price_includes_tax", Json()));
            if (byProduct == 2 && included != 1) tax = d.taxPrice / n;
        }
    }
    return toppings + d.itemPrice - d.discountPrice / n + d.surchargePrice / n + tax;
}

QStringList LabelTextBuilder::generateTemplate(const LabelTextInput& data,
                                               const AdvancedConfig& config) {
    y_ = 0;
    const int w = rowWidth();
    QStringList out;
    const QString counter = QString::number(data.currentSticker.value_or(0)) + "/" +
                            QString::number(data.totalSticker.value_or(0));
    out += alignRight(counter, kFirstY);
    out += text(removeChineseCharacters(data.itemName), int(w - counter.size() - 1));

    NumberFormatOptions plain;
    plain.isCurrency = false;
    plain.isReduce = false;
    QStringList freeNames;
    for (const LabelTextTopping& t : data.toppingData) {
        if (t.price == 0) {
            freeNames += removeChineseCharacters(t.name);
        } else if (config.showToppingItems) {
            const QString quantity = NumberFormatUtils::format(t.quantity, plain);
            out += alignRight(quantity, y_ + kRowHeight);
            out += text("+ " + removeChineseCharacters(t.name), int(w - quantity.size() - 1));
        }
    }
    if (!data.note.trimmed().isEmpty() && config.showNoteItem) {
        QString note = data.note;
        if (const qsizetype at = note.indexOf("+ "); at >= 0) note.remove(at, 2);
        freeNames.prepend(note);
    }
    if (!freeNames.isEmpty()) out += text("+ " + freeNames.join(','), w);

    y_ += kRowHeight;
    out += TsplCommand::textLine(QString(w, '-'), kX, y_);

    QString price;
    if (config.showPrice) {
        NumberFormatOptions money;
        money.showUnit = false;
        price = NumberFormatUtils::format(grandTotalItem(data), money);
        out += alignRight(price, y_ + kRowHeight);
    }
    if (!data.orderCode.trimmed().isEmpty() && config.showCodeOfBill) {
        out += text(data.orderCode, int(w - price.size() - 1));
    }
    QString time;
    if (config.showTime) {
        const QDateTime at = QDateTime::fromString(data.timeCreated, "yyyy-MM-dd HH:mm:ss");
        time = at.isValid() ? at.toString("dd/MM, HH:mm") : QString();
        out += alignRight(time, y_ + kRowHeight);
    }
    if (!data.placeName.trimmed().isEmpty() && config.showNameTable) {
        out += text(data.placeName, int(w - time.size() - 1));
    }
    if (!data.channelName.trimmed().isEmpty() && config.showChannelName) {
        out += text(data.channelName, w);
    }
    if (config.showNoteOfBill && !data.noteBill.trimmed().isEmpty()) {
        out += text(S::current().note() + ": " + data.noteBill, w);
    }
    for (QString& entry : out) entry = CommonFunc::removeDiacritics(entry);
    return out;
}
