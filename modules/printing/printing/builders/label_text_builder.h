#pragma once

#include "printing/printer/advanced_config.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What one sticker's text layout reads of its print data, in a narrow form of its own: the
// sticker's item line and a few fields of the order.
struct LabelTextTopping {
    QString name;
    double quantity = 0;
    double price = 0;
};

struct LabelTextInput {
    QString itemName;
    std::optional<int> currentSticker;
    std::optional<int> totalSticker;
    QList<LabelTextTopping> toppingData;
    QString note;
    double itemPrice = 0;
    double discountPrice = 0;
    double surchargePrice = 0;
    double taxPrice = 0;
    double totalQuantity = 1;
    QString orderCode;
    QString timeCreated;  // "yyyy-MM-dd HH:mm:ss"
    QString placeName;
    QString channelName;
    QString noteBill;
    QString taxSetting;  // JSON text
};

// The TSPL TEXT commands of one sticker in the printer's font "2": counter, name, toppings,
// price and bill code, time and place, channel and bill note, 14 dots a character and 25 a row.
// Texts leave without Vietnamese diacritics; names also lose their Chinese ideographs.
class LabelTextBuilder {
public:
    explicit LabelTextBuilder(std::int64_t typePaper) : typePaper_(typePaper) {}

    QStringList generateTemplate(const LabelTextInput& data, const AdvancedConfig& config);

    // Characters per row: 22 on the 30 x 40 label (paper type 2), else 27.
    int rowWidth() const { return typePaper_ == 2 ? 22 : 27; }
    // One unit's price: toppings, item price, and the per-unit discount, surcharge and tax.
    static double grandTotalItem(const LabelTextInput& data);
    static QString removeChineseCharacters(const QString& text);

private:
    QString text(const QString& content, int limit);
    QString alignRight(const QString& content, int y) const;

    static constexpr int kX = 5;
    static constexpr int kFirstY = 10;
    static constexpr int kDotsPerChar = 14;
    static constexpr int kRowHeight = 25;

    std::int64_t typePaper_;
    int y_ = 0;
};
