#include "printing/image/print_text_views.h"

#include "printing/image/print_blocks.h"

#include <algorithm>
#include <cmath>

namespace PrintTextViews {
namespace {

bool printViewBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

// The title and value of a row, columned at layout time: the automatic split depends on the
// measured texts at the width the row gets.
class DualTextBlock final : public PrintBlock {
public:
    DualTextBlock(QString title, QString value, PrintTextStyle titleStyle, PrintTextStyle valueStyle,
                  std::optional<double> share)
        : title_(std::move(title)), value_(std::move(value)), titleStyle_(titleStyle),
          valueStyle_(valueStyle), share_(share) {}

    void paint(QPainter& painter, QPointF topLeft) const override { row_->paint(painter, topLeft); }
    double baseline() const override { return row_->baseline(); }
    const char* kind() const override { return "dualText"; }
    // The row is made at layout; what the block shows is known before.
    void collectTexts(QStringList& out) const override { out << title_ << value_; }

protected:
    QSizeF doLayout(double maxWidth, const PrintLayoutContext& context) override {
        using namespace PrintBlocks;
        constexpr double kGap = 10;
        PrintTextStyle title = titleStyle_;
        PrintTextStyle value = valueStyle_;
        std::vector<RowCell> cells;
        if (share_) {
            const int n = int(std::lround(std::clamp(*share_, 0.3, 0.7) * 10));
            value.align = Qt::AlignLeft;
            cells = {RowCell::flexible(text(title_, title), n), RowCell::flexible(text(value_, value), 10 - n)};
        } else {
            const double room = std::max(0.0, maxWidth - kGap);
            PrintTextStyle probeTitle = title;
            PrintTextStyle probeValue = value;
            probeTitle.shrinkWrap = probeValue.shrinkWrap = true;
            probeTitle.maxLines = probeValue.maxLines = 1;
            const double t = text(title_, probeTitle)->layout(room, context).width();
            const double v = text(value_, probeValue)->layout(room, context).width();
            value.align = Qt::AlignRight;
            const DualTextColumns split = dualTextColumns(t, v, maxWidth);
            if (split.valueFixed >= 0) {
                cells = {RowCell::flexible(text(title_, title)), RowCell::fixed(text(value_, value), split.valueFixed)};
            } else if (split.titleTenths >= 0) {
                cells = {RowCell::flexible(text(title_, title), split.titleTenths),
                         RowCell::flexible(text(value_, value), 10 - split.titleTenths)};
            } else {
                cells = {RowCell::fixed(text(title_, title), split.titleFixed), RowCell::flexible(text(value_, value))};
            }
        }
        row_ = row(std::move(cells), RowStyle{kGap, RowAlign::baseline, false});
        return row_->layout(maxWidth, context);
    }

private:
    QString title_;
    QString value_;
    PrintTextStyle titleStyle_;
    PrintTextStyle valueStyle_;
    std::optional<double> share_;
    PrintBlockPtr row_ = PrintBlocks::empty();
};

}  // namespace

DualTextColumns dualTextColumns(double t, double v, double rowWidth) {
    const double room = std::max(0.0, rowWidth - 10);
    DualTextColumns split;
    if (room > 0 && v <= 0.35 * room) {
        split.valueFixed = v + 10;
    } else if (room <= 0 || t > 0.35 * room) {
        split.titleTenths = t + v > 0 ? std::clamp(int(std::lround(t / (t + v) * 10)), 2, 8) : 5;
    } else {
        split.titleFixed = t + 10;
    }
    return split;
}

int fontWeight(PFontWeight weight) {
    switch (weight) {
    case PFontWeight::w300: return 300;
    case PFontWeight::w500: return 500;
    case PFontWeight::bold: return 700;
    case PFontWeight::w400:
    case PFontWeight::normal: break;
    }
    return 400;
}

int bolderFontWeight(int weight) { return std::clamp((weight / 100 + 1) * 100, 200, 900); }

int itemBolderFontWeight(int weight) {
    switch (weight) {
    case 100: return 300;
    case 200: return 400;
    case 300: return 500;
    case 400: return 600;
    case 500: return 700;
    case 600: return 800;
    case 700:
    case 800:
    case 900: return 900;
    default: return 700;
    }
}

int weightFor(PFontWeight weight, bool forPrinting) {
    return forPrinting ? bolderFontWeight(fontWeight(weight)) : fontWeight(weight);
}

int itemWeightFor(PFontWeight weight, bool forPrinting) {
    return forPrinting ? itemBolderFontWeight(fontWeight(weight)) : fontWeight(weight);
}

Qt::Alignment alignment(PAlignment align) {
    switch (align) {
    case PAlignment::center: return Qt::AlignHCenter;
    case PAlignment::right: return Qt::AlignRight;
    case PAlignment::left: break;
    }
    return Qt::AlignLeft;
}

QString titleFix(const ComponentConfig& config) {
    if (config.title.isEmpty()) return {};
    QString title = config.title.trimmed();
    if (title.startsWith(QLatin1Char('+'))) title = title.mid(1).trimmed();
    if (title.endsWith(QLatin1Char(':'))) title.chop(1);
    return title;
}

PrintBlockPtr singleText(const std::optional<QString>& text, const ComponentConfig& config,
                         bool forPrinting) {
    if (printViewBlank(text)) return PrintBlocks::empty();
    PrintTextStyle style;
    style.size = config.fontSize;
    style.weight = weightFor(config.fontWeight, forPrinting);
    style.align = alignment(config.align);
    return PrintBlocks::text(*text, style);
}

PrintBlockPtr dualText(const QString& title, const std::optional<QString>& value,
                       const ComponentConfig& config, bool forPrinting, bool strike,
                       std::optional<double> titleShare) {
    if (printViewBlank(value)) return PrintBlocks::empty();
    PrintTextStyle titleStyle;
    titleStyle.size = config.fontSize;
    titleStyle.weight = weightFor(config.fontWeight, forPrinting);
    titleStyle.strike = strike;
    PrintTextStyle valueStyle = titleStyle;
    valueStyle.size = config.fontSizeValue;
    valueStyle.weight = weightFor(config.fontWeightValue, forPrinting);
    return std::make_shared<DualTextBlock>(title, *value, titleStyle, valueStyle, titleShare);
}

PrintBlockPtr multiLineText(const QList<ExtendContent>& lines, bool forPrinting) {
    std::vector<PrintBlockPtr> blocks;
    for (const ExtendContent& line : lines) {
        PrintTextStyle style;
        style.size = line.fontSize;
        style.weight = weightFor(line.fontWeight, forPrinting);
        style.align = alignment(line.align);
        blocks.push_back(PrintBlocks::text(line.value, style));
    }
    return PrintBlocks::column(std::move(blocks));
}

PrintBlockPtr qrView(const QString& content, const std::optional<QString>& caption) {
    using namespace PrintBlocks;
    BoxStyle square;
    square.width = 166;
    square.height = 166;
    square.whiteGround = true;
    std::vector<PrintBlockPtr> parts{box(qr(content, 150, QrLevel::M), square)};
    if (!printViewBlank(caption)) {
        PrintTextStyle style;
        style.size = 11;
        style.align = Qt::AlignHCenter;
        style.opacity = 0.87;
        parts.push_back(spacer(6));
        parts.push_back(text(*caption, style));
    }
    return column(std::move(parts), CrossAlign::center);
}

ComponentConfig plainConfig(PAlignment align) {
    ComponentConfig config;
    config.component = ComponentId::blank;
    config.align = align;
    config.fontSize = 16;
    config.fontSizeValue = 16;
    config.fontWeight = PFontWeight::normal;
    config.fontWeightValue = PFontWeight::normal;
    config.enabled = true;
    return config;
}

}  // namespace PrintTextViews
