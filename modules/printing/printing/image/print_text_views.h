#pragma once

#include "printing/image/print_block.h"
#include "printing/print_template/component_config.h"

#include <optional>

// The text views every image-mode block is drawn with, carrying a component's settings into the
// block tree, and the weight rules: printers get every weight heavier than the preview, one step
// for labels and values, two steps for item cells and their sub-lines (thermal heads print thin
// strokes faintly).
namespace PrintTextViews {

int fontWeight(PFontWeight weight);
// One step heavier: 400 becomes 500, 700 becomes 800, 900 stays.
int bolderFontWeight(int weight);
// Two steps heavier: 400 becomes 600, 700 and above become 900.
int itemBolderFontWeight(int weight);
// The weight a label or value prints at: the configured one, one step heavier for a printer.
int weightFor(PFontWeight weight, bool forPrinting);
// The weight an item cell or sub-line prints at: two steps heavier for a printer.
int itemWeightFor(PFontWeight weight, bool forPrinting);
Qt::Alignment alignment(PAlignment align);

// The title trimmed, without a leading "+" and one trailing ":".
QString titleFix(const ComponentConfig& config);

// One text across the width in the config's size, weight and alignment; nothing when blank.
PrintBlockPtr singleText(const std::optional<QString>& text, const ComponentConfig& config,
                         bool forPrinting);
// A title and a value in one row on their baselines, 10 apart; nothing when the value is blank.
// With a title share the columns split by it (clamped to 0.3 to 0.7), else by the measured texts.
PrintBlockPtr dualText(const QString& title, const std::optional<QString>& value,
                       const ComponentConfig& config, bool forPrinting, bool strike = false,
                       std::optional<double> titleShare = std::nullopt);
// How a title and a value of the measured widths share a row of the given width when no title
// share is set: a narrow value keeps its own width plus 10; a wide title splits the row in
// tenths by the two widths (2 to 8 for the title); a narrow title beside a wide value keeps its
// own width plus 10. Exactly one of the three is set.
struct DualTextColumns {
    double valueFixed = -1;
    int titleTenths = -1;
    double titleFixed = -1;
};
DualTextColumns dualTextColumns(double titleWidth, double valueWidth, double rowWidth);

// One text per line, every line printed whatever its switch says; an empty line keeps its height.
PrintBlockPtr multiLineText(const QList<ExtendContent>& lines, bool forPrinting);
// A QR code 150 x 150 (level M) in a white square of 166, with an optional caption under it.
PrintBlockPtr qrView(const QString& content, const std::optional<QString>& caption);

// The plain config of the information views: size 16, normal, left, enabled.
ComponentConfig plainConfig(PAlignment align = PAlignment::left);

}  // namespace PrintTextViews
