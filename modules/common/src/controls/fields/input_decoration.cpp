#include "common/controls/fields/input_decoration.h"

#include "common/controls/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <memory>

namespace {
constexpr QRgb kInputLightGrey = 0xFFD8D8D8;
constexpr QRgb kInputHintGrey = 0xFFB0B0B0;

struct InputThemesCache {
    std::unique_ptr<InputDecoration> underline;
    std::unique_ptr<InputDecoration> outline;
    std::unique_ptr<InputDecoration> filled;
};

InputThemesCache& inputThemes() {
    static InputThemesCache cache;
    return cache;
}

InputBorderSpec inputBorder(InputBorderSpec::Kind kind, QColor color) {
    InputBorderSpec b;
    b.kind = kind;
    b.color = color;
    return b;
}

InputDecoration inputBaseDecoration() {
    const AppColors& c = AppColors::current();
    InputDecoration d;
    d.floatingLabelStyle = CTextStyle::caption().withColor(c.grey);
    d.labelStyle = CTextStyle::body().withColor(c.grey);
    d.hintStyle = CTextStyle::body().withColor(QColor::fromRgba(kInputHintGrey));
    d.errorStyle = CTextStyle::caption().withColor(QColor::fromRgba(KitColors::errorRed));
    return d;
}
}  // namespace

void InputBorderSpec::paint(QPainter* p, const QRectF& box) const {
    if (kind == Kind::none) return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(color, width));
    const double half = width / 2;
    switch (kind) {
        case Kind::underline:
            p->drawLine(QPointF(box.left(), box.bottom() - half),
                        QPointF(box.right(), box.bottom() - half));
            break;
        case Kind::outline:
            p->drawRoundedRect(box.adjusted(half, half, -half, -half), radius, radius);
            break;
        case Kind::roundedBox:
            if (visibleSide) {
                p->drawRoundedRect(box.adjusted(half, half, -half, -half), radius, radius);
            }
            break;
        case Kind::none:
            break;
    }
    p->restore();
}

const InputBorderSpec& InputDecoration::borderFor(bool focused, bool hasError) const {
    if (hasError) return focused ? focusedErrorBorder : errorBorder;
    return focused ? focusedBorder : border;
}

const InputDecoration& TextFieldThemes::underline() {
    auto& slot = inputThemes().underline;
    if (!slot) {
        InputDecoration d = inputBaseDecoration();
        const QColor red = QColor::fromRgba(KitColors::errorRed);
        d.border = inputBorder(InputBorderSpec::Kind::underline, QColor::fromRgba(kInputLightGrey));
        d.focusedBorder =
            inputBorder(InputBorderSpec::Kind::underline, AppColors::current().primary);
        d.errorBorder = inputBorder(InputBorderSpec::Kind::underline, red);
        d.focusedErrorBorder = d.errorBorder;
        slot = std::make_unique<InputDecoration>(d);
    }
    return *slot;
}

const InputDecoration& TextFieldThemes::outline() {
    auto& slot = inputThemes().outline;
    if (!slot) {
        InputDecoration d = inputBaseDecoration();
        d.isDense = false;
        d.contentPadding = EdgeInsets::symmetric(12, 12);
        d.border = inputBorder(InputBorderSpec::Kind::outline, QColor::fromRgba(kInputLightGrey));
        d.focusedBorder = inputBorder(InputBorderSpec::Kind::outline, AppColors::current().primary);
        d.errorBorder =
            inputBorder(InputBorderSpec::Kind::outline, QColor::fromRgba(KitColors::errorRed));
        // A focused invalid field keeps the focus colour; only an unfocused one turns red.
        d.focusedErrorBorder = d.focusedBorder;
        slot = std::make_unique<InputDecoration>(d);
    }
    return *slot;
}

const InputDecoration& TextFieldThemes::outlineNoneBorder() {
    auto& slot = inputThemes().filled;
    if (!slot) {
        InputDecoration d = inputBaseDecoration();
        d.floatingLabelStyle = CTextStyle::body().withColor(AppColors::current().grey);
        d.isDense = false;
        d.contentPadding = EdgeInsets::symmetric(12, 12);
        d.filled = true;
        d.fillColor = Qt::white;
        InputBorderSpec box = inputBorder(InputBorderSpec::Kind::roundedBox, Qt::transparent);
        box.radius = 10;
        box.width = 0;
        box.visibleSide = false;
        d.border = d.focusedBorder = d.errorBorder = d.focusedErrorBorder = box;
        slot = std::make_unique<InputDecoration>(d);
    }
    return *slot;
}

void TextFieldThemes::reset() {
    inputThemes() = InputThemesCache{};
}
