#include "common/controls/theme/text_style.h"

#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/kit_fonts.h"

#include <algorithm>
#include <cmath>

TextStyle TextStyle::grey() const {
    return withColor(AppColors::current().grey);
}
TextStyle TextStyle::white() const {
    return withColor(Qt::white);
}

TextStyle TextStyle::withSize(double size) const {
    TextStyle s = *this;
    s.fontSize = size;
    return s;
}

TextStyle TextStyle::withWeight(int weight) const {
    TextStyle s = *this;
    s.fontWeight = weight;
    return s;
}

TextStyle TextStyle::withColor(const QColor& c) const {
    TextStyle s = *this;
    s.color = c;
    return s;
}

namespace {
double& textStyleWindowScale() {
    static double scale = 1.0;
    return scale;
}
}  // namespace

double CTextScaler::window() {
    return textStyleWindowScale();
}

void CTextScaler::setWindow(double factor) {
    // A scale that is not a positive finite number would draw nothing or overflow the font.
    textStyleWindowScale() = std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

QFont TextStyle::font() const {
    return font(CTextScaler::window());
}

QFont TextStyle::font(double scale) const {
    QFont f(KitFonts::textFamily());
    f.setPixelSize(std::max(1, int(std::lround(fontSize * scale))));
    f.setWeight(QFont::Weight(std::clamp(fontWeight, 100, 900)));
    f.setItalic(fontStyle == KitFontStyle::italic);
    f.setUnderline(decoration == TextDecoration::underline);
    f.setStrikeOut(decoration == TextDecoration::lineThrough);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {
TextStyle textStyleMake(double size, int weight, bool withColor = true) {
    TextStyle s;
    s.fontSize = size;
    s.fontWeight = weight;
    if (withColor) s.color = AppColors::current().text;
    return s;
}
}  // namespace

TextStyle CTextStyle::body() {
    return textStyleMake(16, 400);
}
TextStyle CTextStyle::callout() {
    return textStyleMake(14, 400);
}
TextStyle CTextStyle::title() {
    return textStyleMake(16, 500);
}
TextStyle CTextStyle::caption() {
    return textStyleMake(12, 400);
}
TextStyle CTextStyle::headline() {
    return textStyleMake(18, 400);
}
TextStyle CTextStyle::display() {
    return textStyleMake(27, 400);
}
TextStyle CTextStyle::bodyWithoutColor() {
    return textStyleMake(16, 400, false);
}
