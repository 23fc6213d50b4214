#pragma once

#include "printing/image/print_block.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <vector>

// The blocks an image-mode printout is made of. Each factory returns a new immutable block;
// layout keeps only the block's own measures, so a tree is laid out again from scratch for each
// width it is painted at.
namespace PrintBlocks {

enum class CrossAlign { start, center, end };
enum class RowAlign { baseline, top, center };

// One cell of a row: a fixed width, a share of the room left (flex), or the width its block
// needs (neither given).
struct RowCell {
    PrintBlockPtr block;
    double flex = 0;
    double width = -1;
    CrossAlign align = CrossAlign::start;  // where a narrower block sits in its cell

    static RowCell flexible(PrintBlockPtr block, double flex = 1,
                            CrossAlign align = CrossAlign::start) {
        return {std::move(block), flex, -1, align};
    }
    static RowCell fixed(PrintBlockPtr block, double width, CrossAlign align = CrossAlign::start) {
        return {std::move(block), 0, width, align};
    }
    static RowCell natural(PrintBlockPtr block) { return {std::move(block), 0, -1}; }
};

struct RowStyle {
    double gap = 0;
    RowAlign align = RowAlign::baseline;
    bool spaceBetween = false;  // the free width goes between the cells
};

struct BoxStyle {
    double width = -1;   // -1: the width given
    double height = -1;  // -1: the content's height
    double border = 0;
    double radius = 0;
    double padding = 0;
    CrossAlign align = CrossAlign::center;  // the content, both ways, in a sized box
    QColor borderColor = Qt::black;
    bool whiteGround = false;
};

enum class QrLevel { L, M };

PrintBlockPtr text(const QString& text, const PrintTextStyle& style = {});
// Children stacked from the top at the full width. With a height, the box is that tall and the
// flexible spaces share what the children leave.
PrintBlockPtr column(std::vector<PrintBlockPtr> children, CrossAlign align = CrossAlign::start,
                     double height = -1);
PrintBlockPtr row(std::vector<RowCell> cells, const RowStyle& style = {});
PrintBlockPtr spacer(double height);
// Free space inside a column of a fixed height.
PrintBlockPtr flexibleSpace();
PrintBlockPtr padding(PrintBlockPtr child, double left, double top, double right, double bottom);
inline PrintBlockPtr padding(PrintBlockPtr child, double all) {
    return padding(std::move(child), all, all, all, all);
}
PrintBlockPtr box(PrintBlockPtr child, const BoxStyle& style);
// A solid line with the indent at both ends, centred in a space of the given height.
PrintBlockPtr divider(double indent, double height, double thickness = 1);
// A dashed line across the width, centred in a space of the given height. With a count, that
// many dashes spread evenly over the width.
PrintBlockPtr dashedDivider(double height, double dash = 4, double gap = 4, double thickness = 1,
                            int count = 0);
// A QR code of the trimmed content filling a square of the side, the quiet margin inside it.
PrintBlockPtr qr(const QString& content, double side, QrLevel level, double quietMargin = 0);
// A Code 128 barcode (code set chosen by the encoder) stretched to the size, bars only.
PrintBlockPtr code128(const QString& content, double width, double height);
// A picture inside a box: scaled to fit, proportions kept; enlarged only when asked.
PrintBlockPtr picture(const QImage& image, double width, double height, bool enlarge);
// Children flowing left to right and wrapping.
PrintBlockPtr wrap(std::vector<PrintBlockPtr> children, double spacing, double runSpacing);
// A grid with a thin border around and between cells, columns in proportion to the flexes,
// cells top-aligned with the padding on every side.
PrintBlockPtr table(std::vector<std::vector<PrintBlockPtr>> rows, std::vector<double> flexes,
                    double border, double cellPadding);
// Nothing: zero height, for components that print nothing.
PrintBlockPtr empty();

// Walks a tree depth-first, parents before children.
void visit(const PrintBlock& root, const std::function<void(const PrintBlock&)>& visitor);
// Every text of a tree, in reading order.
QStringList texts(const PrintBlock& root);

}  // namespace PrintBlocks
