#include "printing/image/print_blocks.h"

#include "printing/image/print_fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <cmath>

namespace PrintBlocks {
namespace {

double alignOffset(CrossAlign align, double room) {
    if (room <= 0) return 0;
    switch (align) {
    case CrossAlign::center: return room / 2;
    case CrossAlign::end: return room;
    case CrossAlign::start: break;
    }
    return 0;
}

class TextBlock final : public PrintBlock {
public:
    TextBlock(QString text, PrintTextStyle style) : text_(std::move(text)), style_(style) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        painter.setFont(font_);
        painter.setPen(QColor(0, 0, 0, int(std::lround(255 * std::clamp(style_.opacity, 0.0, 1.0)))));
        for (const Line& line : lines_) {
            painter.drawText(topLeft + QPointF(line.x, line.baseline), line.text);
        }
    }
    double baseline() const override { return lines_.empty() ? size().height() : lines_.front().baseline; }
    void collectTexts(QStringList& out) const override { out << text_; }
    const char* kind() const override { return "text"; }

protected:
    QSizeF doLayout(double maxWidth, const PrintLayoutContext& context) override {
        const double pixelSize = style_.size * context.textScale;
        font_ = PrintFonts::font(pixelSize, style_.weight, style_.italic);
        font_.setStrikeOut(style_.strike);
        const QFontMetricsF metrics(font_);
        const double lineHeight =
            style_.lineHeight > 0 ? pixelSize * style_.lineHeight : metrics.height();
        const double width = std::max(0.0, maxWidth);

        QString shown = text_;
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(shown, font_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        std::vector<std::pair<int, int>> ranges;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ranges.emplace_back(line.textStart(), line.textLength());
        }
        layout.endLayout();

        QStringList texts;
        for (const auto& [start, length] : ranges) {
            QString part = shown.mid(start, length);
            while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator)) part.chop(1);
            texts << part;
        }
        if (texts.isEmpty()) texts << QString();
        if (style_.maxLines > 0 && texts.size() > style_.maxLines) {
            const int last = style_.maxLines - 1;
            QString rest = shown.mid(ranges[std::size_t(last)].first).simplified();
            texts = texts.mid(0, style_.maxLines);
            texts[last] = style_.ellipsis ? metrics.elidedText(rest, Qt::ElideRight, width)
                                          : texts[last];
        }

        double natural = 0;
        for (const QString& t : texts) natural = std::max(natural, metrics.horizontalAdvance(t));
        const double blockWidth = style_.shrinkWrap ? std::min(natural, width) : width;
        lines_.clear();
        const double lead = (lineHeight - metrics.height()) / 2 + metrics.ascent();
        for (int i = 0; i < texts.size(); ++i) {
            const double advance = metrics.horizontalAdvance(texts[i]);
            double x = 0;
            if (style_.align & Qt::AlignRight) x = blockWidth - advance;
            else if (style_.align & Qt::AlignHCenter) x = (blockWidth - advance) / 2;
            lines_.push_back({texts[i], std::max(0.0, x), i * lineHeight + lead});
        }
        return {blockWidth, lineHeight * double(texts.size())};
    }

private:
    struct Line {
        QString text;
        double x = 0;
        double baseline = 0;
    };
    QString text_;
    PrintTextStyle style_;
    QFont font_;
    std::vector<Line> lines_;
};

class SpacerBlock final : public PrintBlock {
public:
    explicit SpacerBlock(double height) : height_(height) {}
    void paint(QPainter&, QPointF) const override {}
    const char* kind() const override { return height_ < 0 ? "flexibleSpace" : "spacer"; }
    bool flexible() const { return height_ < 0; }

protected:
    QSizeF doLayout(double, const PrintLayoutContext&) override { return {0, std::max(0.0, height_)}; }

private:
    double height_;
};

class ColumnBlock final : public PrintBlock {
public:
    ColumnBlock(std::vector<PrintBlockPtr> children, CrossAlign align, double height)
        : children_(std::move(children)), align_(align), height_(height) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->paint(painter, topLeft + offsets_[i]);
        }
    }
    double baseline() const override {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (children_[i]->size().height() > 0) return offsets_[i].y() + children_[i]->baseline();
        }
        return size().height();
    }
    const char* kind() const override { return "column"; }
    void forEachChild(const std::function<void(const PrintBlock&)>& visitor) const override {
        for (const auto& child : children_) visitor(*child);
    }

protected:
    QSizeF doLayout(double maxWidth, const PrintLayoutContext& context) override {
        double used = 0;
        int flexible = 0;
        for (const auto& child : children_) {
            used += child->layout(maxWidth, context).height();
            const auto* space = dynamic_cast<const SpacerBlock*>(child.get());
            if (space && space->flexible()) ++flexible;
        }
        const double free = height_ >= 0 ? std::max(0.0, height_ - used) : 0;
        offsets_.clear();
        double y = 0;
        for (const auto& child : children_) {
            offsets_.emplace_back(alignOffset(align_, maxWidth - child->size().width()), y);
            y += child->size().height();
            const auto* space = dynamic_cast<const SpacerBlock*>(child.get());
            if (space && space->flexible() && flexible > 0) y += free / flexible;
        }
        return {maxWidth, height_ >= 0 ? std::max(height_, y) : y};
    }

private:
    std::vector<PrintBlockPtr> children_;
    CrossAlign align_;
    double height_;
    std::vector<QPointF> offsets_;
};

class RowBlock final : public PrintBlock {
public:
    RowBlock(std::vector<RowCell> cells, RowStyle style) : cells_(std::move(cells)), style_(style) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i].block->paint(painter, topLeft + offsets_[i]);
    }
    double baseline() const override { return baseline_; }
    const char* kind() const override { return "row"; }
    void forEachChild(const std::function<void(const PrintBlock&)>& visitor) const override {
        for (const auto& cell : cells_) visitor(*cell.block);
    }
    // The widths the cells were given by the last layout.
    const std::vector<double>& cellWidths() const { return widths_; }

protected:
    QSizeF doLayout(double maxWidth, const PrintLayoutContext& context) override {
        const std::size_t n = cells_.size();
        const double gaps = n > 1 ? style_.gap * double(n - 1) : 0;
        double fixed = 0;
        double flexTotal = 0;
        bool anyFlex = false;
        for (const RowCell& cell : cells_) {
            if (cell.width >= 0) fixed += cell.width;
            else if (cell.flex > 0) {
                flexTotal += cell.flex;
                anyFlex = true;
            }
        }
        double room = std::max(0.0, maxWidth - gaps - fixed);
        widths_.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const RowCell& cell = cells_[i];
            if (cell.width >= 0 || cell.flex > 0) continue;
            widths_[i] = cell.block->layout(room, context).width();
            room = std::max(0.0, room - widths_[i]);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const RowCell& cell = cells_[i];
            if (cell.width >= 0) widths_[i] = cell.width;
            else if (cell.flex > 0) widths_[i] = room * cell.flex / flexTotal;
            else continue;
            cell.block->layout(widths_[i], context);
        }
        double sum = gaps;
        for (double w : widths_) sum += w;
        const double between = style_.spaceBetween && n > 1 ? std::max(0.0, maxWidth - sum) / double(n - 1) : 0;

        double top = 0;
        double bottom = 0;
        double height = 0;
        for (const RowCell& cell : cells_) {
            top = std::max(top, cell.block->baseline());
            bottom = std::max(bottom, cell.block->size().height() - cell.block->baseline());
            height = std::max(height, cell.block->size().height());
        }
        if (style_.align == RowAlign::baseline) height = top + bottom;
        baseline_ = style_.align == RowAlign::baseline ? top : 0;
        offsets_.clear();
        double x = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const PrintBlock& block = *cells_[i].block;
            double y = 0;
            if (style_.align == RowAlign::baseline) y = top - block.baseline();
            else if (style_.align == RowAlign::center) y = (height - block.size().height()) / 2;
            if (style_.align != RowAlign::baseline && i == 0) baseline_ = y + block.baseline();
            offsets_.emplace_back(x + alignOffset(cells_[i].align, widths_[i] - block.size().width()), y);
            x += widths_[i] + style_.gap + between;
        }
        const double width = anyFlex || style_.spaceBetween ? maxWidth : std::min(maxWidth, sum);
        return {width, height};
    }

private:
    std::vector<RowCell> cells_;
    RowStyle style_;
    std::vector<double> widths_;
    std::vector<QPointF> offsets_;
    double baseline_ = 0;
};

class PaddingBlock final : public PrintBlock {
public:
    PaddingBlock(PrintBlockPtr child, double l, double t, double r, double b)
        : child_(std::move(child)), l_(l), t_(t), r_(r), b_(b) {}
    void paint(QPainter& painter, QPointF topLeft) const override {
        child_->paint(painter, topLeft + QPointF(l_, t_));
    }
    double baseline() const override { return t_ + child_->baseline(); }
    const char* kind() const override { return "padding"; }
    void forEachChild(const std::function<void(const PrintBlock&)>& visitor) const override {
        visitor(*child_);
    }

protected:
    QSizeF doLayout(double maxWidth, const PrintLayoutContext& context) override {
        const QSizeF inner = child_->layout(std::max(0.0, maxWidth - l_ - r_), context);
        return {inner.width() + l_ + r_, inner.height() + t_ + b_};
    }

private:
    PrintBlockPtr child_;
    double l_, t_, r_, b_;
};

class BoxBlock final : public PrintBlock {
public:
    BoxBlock(PrintBlockPtr child, BoxStyle style) : child_(std::move(child)), style_(style) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        const QRectF rect(topLeft, size());
        if (style_.whiteGround || style_.border > 0) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, true);
            const double half = style_.border / 2;
            const QRectF edge = rect.adjusted(half, half, -half, -half);
            painter.setBrush(style_.whiteGround ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
            painter.setPen(style_.border > 0 ? QPen(style_.borderColor, style_.border) : QPen(Qt::NoPen));
            if (style_.radius > 0) painter.drawRoundedRect(edge, style_.radius, style_.radius);
            else painter.drawRect(edge);
            painter.restore();
        }
        if (child_) child_->paint(painter, topLeft + childOffset_);
    }
    double baseline() const override {
        return child_ ? childOffset_.y() + child_->baseline() : size().height();
    }
    const char* kind() const override { return "box"; }
    void forEachChild(const std::function<void(const PrintBlock&)>& visitor) const override {
        if (child_) visitor(*child_);
    }

protected:
    QSizeF doLayout(double maxWidth, const PrintLayoutContext& context) override {
        const double inset = style_.border + style_.padding;
        const double width = style_.width >= 0 ? style_.width : maxWidth;
        QSizeF inner;
        if (child_) inner = child_->layout(std::max(0.0, width - 2 * inset), context);
        const double height = style_.height >= 0 ? style_.height : inner.height() + 2 * inset;
        childOffset_ = QPointF(inset + alignOffset(style_.align, width - 2 * inset - inner.width()),
                               inset + alignOffset(style_.height >= 0 ? style_.align : CrossAlign::start,
                                                   height - 2 * inset - inner.height()));
        return {width, height};
    }

private:
    PrintBlockPtr child_;
    BoxStyle style_;
    QPointF childOffset_;
};

class DividerBlock final : public PrintBlock {
public:
    DividerBlock(double indent, double height, double thickness, double dash, double gap, int count)
        : indent_(indent), height_(height), thickness_(thickness), dash_(dash), gap_(gap), count_(count) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        const double y = topLeft.y() + (height_ - thickness_) / 2;
        const double left = topLeft.x() + indent_;
        const double right = topLeft.x() + size().width() - indent_;
        if (right <= left) return;
        if (dash_ <= 0) {
            painter.fillRect(QRectF(left, y, right - left, thickness_), Qt::black);
            return;
        }
        if (count_ > 0) {
            const double step = count_ > 1 ? (right - left - dash_) / (count_ - 1) : 0;
            for (int i = 0; i < count_; ++i) {
                painter.fillRect(QRectF(left + i * step, y, dash_, thickness_), Qt::black);
            }
            return;
        }
        for (double x = left; x < right; x += dash_ + gap_) {
            painter.fillRect(QRectF(x, y, std::min(dash_, right - x), thickness_), Qt::black);
        }
    }
    const char* kind() const override { return dash_ > 0 ? "dashedDivider" : "divider"; }

protected:
    QSizeF doLayout(double maxWidth, const PrintLayoutContext&) override { return {maxWidth, height_}; }

private:
    double indent_, height_, thickness_, dash_, gap_;
    int count_;
};

// Bars or modules from the encoder, kept as a matrix of booleans.
class MatrixBlock final : public PrintBlock {
public:
    MatrixBlock(const char* kind, std::vector<std::vector<bool>> modules, QString content,
                double width, double height, double quiet)
        : kind_(kind), modules_(std::move(modules)), content_(std::move(content)),
          width_(width), height_(height), quiet_(quiet) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        if (modules_.empty() || modules_.front().empty()) return;
        const double rows = double(modules_.size());
        const double cols = double(modules_.front().size());
        const double cellW = (width_ - 2 * quiet_) / cols;
        const double cellH = (height_ - 2 * quiet_) / rows;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (std::size_t r = 0; r < modules_.size(); ++r) {
            const auto& line = modules_[r];
            for (std::size_t c = 0; c < line.size();) {
                if (!line[c]) {
                    ++c;
                    continue;
                }
                std::size_t end = c;
                while (end < line.size() && line[end]) ++end;
                // Edges snap to whole logical steps of the grid so that equal modules print
                // equally wide and a reader sees clean quiet space between them.
                painter.fillRect(QRectF(topLeft.x() + quiet_ + c * cellW, topLeft.y() + quiet_ + r * cellH,
                                        (end - c) * cellW, cellH),
                                 Qt::black);
                c = end;
            }
        }
        painter.restore();
    }
    void collectTexts(QStringList& out) const override { Q_UNUSED(out); }
    const char* kind() const override { return kind_; }
    const QString& content() const { return content_; }

protected:
    QSizeF doLayout(double, const PrintLayoutContext&) override { return {width_, height_}; }

private:
    const char* kind_;
    std::vector<std::vector<bool>> modules_;
    QString content_;
    double width_, height_, quiet_;
};

std::vector<std::vector<bool>> printBlocksEncode(ZXing::BarcodeFormat format, const QString& content,
                                                 int eccLevel) {
    std::vector<std::vector<bool>> modules;
    try {
        ZXing::MultiFormatWriter writer(format);
        writer.setMargin(0);
        if (eccLevel >= 0) writer.setEccLevel(eccLevel);
        writer.setEncoding(ZXing::CharacterSet::UTF8);
        const ZXing::BitMatrix matrix = writer.encode(content.toStdString(), 0, 0);
        const int rows = format == ZXing::BarcodeFormat::Code128 ? 1 : matrix.height();
        for (int y = 0; y < rows; ++y) {
            std::vector<bool> line(std::size_t(matrix.width()));
            for (int x = 0; x < matrix.width(); ++x) line[std::size_t(x)] = matrix.get(x, y);
            modules.push_back(std::move(line));
        }
    } catch (const std::exception&) {
        // Content the symbology cannot hold (an empty barcode) leaves the space blank: the label
        // or receipt still prints its texts.
        modules.clear();
    }
    return modules;
}

class PictureBlock final : public PrintBlock {
public:
    PictureBlock(QImage image, double width, double height, bool enlarge)
        : image_(std::move(image)), width_(width), height_(height), enlarge_(enlarge) {}
    void paint(QPainter& painter, QPointF topLeft) const override {
        if (image_.isNull() || drawn_.isEmpty()) return;
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(topLeft + QPointF((size().width() - drawn_.width()) / 2,
                                                   (size().height() - drawn_.height()) / 2),
                                 drawn_),
                          image_);
        painter.restore();
    }
    const char* kind() const override { return "picture"; }

protected:
    QSizeF doLayout(double maxWidth, const PrintLayoutContext&) override {
        const double w = std::min(width_ < 0 ? maxWidth : width_, maxWidth);
        const double h = height_;
        drawn_ = {};
        if (!image_.isNull() && image_.width() > 0 && image_.height() > 0) {
            double scale = std::min(w / image_.width(), h / image_.height());
            if (!enlarge_) scale = std::min(scale, 1.0);
            drawn_ = QSizeF(image_.width() * scale, image_.height() * scale);
        }
        return {w, h};
    }

private:
    QImage image_;
    double width_, height_;
    bool enlarge_;
    QSizeF drawn_;
};

class WrapBlock final : public PrintBlock {
public:
    WrapBlock(std::vector<PrintBlockPtr> children, double spacing, double runSpacing)
        : children_(std::move(children)), spacing_(spacing), runSpacing_(runSpacing) {}
    void paint(QPainter& painter, QPointF topLeft) const override {
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->paint(painter, topLeft + offsets_[i]);
    }
    const char* kind() const override { return "wrap"; }
    void forEachChild(const std::function<void(const PrintBlock&)>& visitor) const override {
        for (const auto& child : children_) visitor(*child);
    }

protected:
    QSizeF doLayout(double maxWidth, const PrintLayoutContext& context) override {
        offsets_.clear();
        double x = 0, y = 0, runHeight = 0;
        for (const auto& child : children_) {
            const QSizeF s = child->layout(maxWidth, context);
            if (x > 0 && x + s.width() > maxWidth) {
                x = 0;
                y += runHeight + runSpacing_;
                runHeight = 0;
            }
            offsets_.emplace_back(x, y);
            x += s.width() + spacing_;
            runHeight = std::max(runHeight, s.height());
        }
        return {maxWidth, children_.empty() ? 0 : y + runHeight};
    }

private:
    std::vector<PrintBlockPtr> children_;
    double spacing_, runSpacing_;
    std::vector<QPointF> offsets_;
};

class TableBlock final : public PrintBlock {
public:
    TableBlock(std::vector<std::vector<PrintBlockPtr>> rows, std::vector<double> flexes, double border,
               double padding)
        : rows_(std::move(rows)), flexes_(std::move(flexes)), border_(border), padding_(padding) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            for (std::size_t c = 0; c < rows_[r].size() && c < xs_.size(); ++c) {
                if (rows_[r][c]) {
                    rows_[r][c]->paint(painter, topLeft + QPointF(xs_[c] + padding_, ys_[r] + padding_));
                }
            }
        }
        if (border_ <= 0) return;
        const double w = size().width();
        const double h = size().height();
        for (double y : ys_) painter.fillRect(QRectF(topLeft.x(), topLeft.y() + y - border_, w, border_), Qt::black);
        painter.fillRect(QRectF(topLeft.x(), topLeft.y() + h - border_, w, border_), Qt::black);
        for (double x : xs_) painter.fillRect(QRectF(topLeft.x() + x - border_, topLeft.y(), border_, h), Qt::black);
        painter.fillRect(QRectF(topLeft.x() + w - border_, topLeft.y(), border_, h), Qt::black);
    }
    const char* kind() const override { return "table"; }
    void forEachChild(const std::function<void(const PrintBlock&)>& visitor) const override {
        for (const auto& row : rows_) {
            for (const auto& cell : row) {
                if (cell) visitor(*cell);
            }
        }
    }

protected:
    QSizeF doLayout(double maxWidth, const PrintLayoutContext& context) override {
        const std::size_t n = flexes_.size();
        double total = 0;
        for (double f : flexes_) total += f;
        const double room = std::max(0.0, maxWidth - border_ * double(n + 1));
        xs_.clear();
        std::vector<double> widths;
        double x = border_;
        for (double f : flexes_) {
            xs_.push_back(x);
            widths.push_back(total > 0 ? room * f / total : 0);
            x += widths.back() + border_;
        }
        ys_.clear();
        double y = border_;
        for (const auto& row : rows_) {
            ys_.push_back(y);
            double height = 0;
            for (std::size_t c = 0; c < row.size() && c < n; ++c) {
                if (!row[c]) continue;
                height = std::max(height, row[c]->layout(std::max(0.0, widths[c] - 2 * padding_), context).height());
            }
            y += height + 2 * padding_ + border_;
        }
        return {maxWidth, rows_.empty() ? 0 : y};
    }

private:
    std::vector<std::vector<PrintBlockPtr>> rows_;
    std::vector<double> flexes_;
    double border_, padding_;
    std::vector<double> xs_, ys_;
};

}  // namespace

PrintBlockPtr text(const QString& text, const PrintTextStyle& style) {
    return std::make_shared<TextBlock>(text, style);
}
PrintBlockPtr column(std::vector<PrintBlockPtr> children, CrossAlign align, double height) {
    return std::make_shared<ColumnBlock>(std::move(children), align, height);
}
PrintBlockPtr row(std::vector<RowCell> cells, const RowStyle& style) {
    return std::make_shared<RowBlock>(std::move(cells), style);
}
PrintBlockPtr spacer(double height) { return std::make_shared<SpacerBlock>(std::max(0.0, height)); }
PrintBlockPtr flexibleSpace() { return std::make_shared<SpacerBlock>(-1); }
PrintBlockPtr padding(PrintBlockPtr child, double left, double top, double right, double bottom) {
    return std::make_shared<PaddingBlock>(std::move(child), left, top, right, bottom);
}
PrintBlockPtr box(PrintBlockPtr child, const BoxStyle& style) {
    return std::make_shared<BoxBlock>(std::move(child), style);
}
PrintBlockPtr divider(double indent, double height, double thickness) {
    return std::make_shared<DividerBlock>(indent, height, thickness, 0, 0, 0);
}
PrintBlockPtr dashedDivider(double height, double dash, double gap, double thickness, int count) {
    return std::make_shared<DividerBlock>(0, height, thickness, dash, gap, count);
}
PrintBlockPtr qr(const QString& content, double side, QrLevel level, double quietMargin) {
    const QString trimmed = content.trimmed();
    // The encoder's levels run 0 to 8 in steps of about an eighth: 2 is L (7 %), 4 is M (15 %).
    return std::make_shared<MatrixBlock>(
        "qr", printBlocksEncode(ZXing::BarcodeFormat::QRCode, trimmed, level == QrLevel::L ? 2 : 4),
        trimmed, side, side, quietMargin);
}
PrintBlockPtr code128(const QString& content, double width, double height) {
    return std::make_shared<MatrixBlock>(
        "code128", printBlocksEncode(ZXing::BarcodeFormat::Code128, content, -1), content, width, height, 0);
}
PrintBlockPtr picture(const QImage& image, double width, double height, bool enlarge) {
    return std::make_shared<PictureBlock>(image, width, height, enlarge);
}
PrintBlockPtr wrap(std::vector<PrintBlockPtr> children, double spacing, double runSpacing) {
    return std::make_shared<WrapBlock>(std::move(children), spacing, runSpacing);
}
PrintBlockPtr table(std::vector<std::vector<PrintBlockPtr>> rows, std::vector<double> flexes,
                    double border, double cellPadding) {
    return std::make_shared<TableBlock>(std::move(rows), std::move(flexes), border, cellPadding);
}
PrintBlockPtr empty() { return spacer(0); }

void visit(const PrintBlock& root, const std::function<void(const PrintBlock&)>& visitor) {
    visitor(root);
    root.forEachChild([&](const PrintBlock& child) { visit(child, visitor); });
}

QStringList texts(const PrintBlock& root) {
    QStringList out;
    visit(root, [&](const PrintBlock& block) { block.collectTexts(out); });
    return out;
}

}  // namespace PrintBlocks
