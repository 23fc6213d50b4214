#include "common/controls/numbers/numpad.h"

#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/text_style.h"
#include "common/input/held_key_repeater.h"
#include "common/input/observable_flag.h"
#include "common/input/text_controller.h"
#include "common/models/num_config.h"
#include "decoration/rounded_box.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr QRgb kNumpadCellFill = 0xFFE5E5E5;
constexpr QRgb kNumpadSplash = 0x80B0B0B0;
constexpr QRgb kNumpadShadow = 0xFF979797;
constexpr QRgb kNumpadDisabledText = 0xFF797979;
}  // namespace

// ---- Numpad ----------------------------------------------------------------------------------

Numpad::Numpad(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (const QString& key : visibleKeys()) cells_.push_back(new NumpadKey(this, key, this));
    if (f_.extra) f_.extra->setParent(this);
    layoutCells();
}

Numpad::~Numpad() = default;

Numpad* Numpad::pinCode(TextController* controller, std::function<void(const QString&)> onChanged) {
    Fields f;
    f.controller = controller;
    f.onChanged = std::move(onChanged);
    f.columns = 3;
    f.keyAspectRatio = 3;
    f.currency = false;
    f.decimal = false;
    f.keyShadow = false;
    f.groupThousands = false;
    f.rawInput = true;
    f.maxLength = 6;
    return new Numpad(std::move(f));
}

Numpad* Numpad::simple(TextController* controller, SimpleArgs args) {
    const bool abc = bool(args.onTapABC);
    Fields f;
    f.controller = controller;
    f.onChanged = std::move(args.onChanged);
    f.onKeyTap = std::move(args.onKeyTap);
    f.currency = args.currency;
    f.decimal =
        args.decimal.value_or(!abc && NumConfig::current().decimal != QLatin1String("never"));
    f.groupThousands = !abc;
    f.rawInput = abc;
    f.onTapABC = std::move(args.onTapABC);
    return new Numpad(std::move(f));
}

Numpad* Numpad::custom(TextController* controller) {
    Fields f;
    f.controller = controller;
    f.showTripleZero = true;
    f.showDelete = false;
    return new Numpad(std::move(f));
}

Numpad* Numpad::money(TextController* controller, double keyAspectRatio, MoneyArgs args) {
    Fields f;
    f.controller = controller;
    f.columns = 4;
    f.columnSpacing = 8;
    f.rowSpacing = 8;
    f.keyAspectRatio = keyAspectRatio;
    f.showTripleZero = true;
    f.keyShadow = false;
    f.showRetype = true;
    f.extra = args.extra;
    f.retypeOnNextInput = args.retypeOnNextInput;
    f.enabled = args.enabled;
    return new Numpad(std::move(f));
}

NumpadRules Numpad::rules() const {
    NumpadRules r;
    r.columnCount = f_.columns;
    r.currency = f_.currency;
    r.decimal = f_.decimal;
    r.showTripleZero = f_.showTripleZero;
    r.showRetype = f_.showRetype;
    r.hasExtra = f_.extra != nullptr;
    r.groupThousands = f_.groupThousands;
    r.plainInput = f_.rawInput;
    r.maxLength = f_.maxLength;
    r.hasAbc = bool(f_.onTapABC);
    r.showDelete = f_.showDelete;
    return r;
}

QStringList Numpad::visibleKeys() const {
    return NumpadEditor::visibleKeys(rules(), NumConfig::current());
}

NumpadKey* Numpad::keyCell(const QString& key) const {
    for (NumpadKey* cell : cells_) {
        if (cell->key() == key) return cell;
    }
    return nullptr;
}

void Numpad::setEnabledPad(bool enabled) {
    f_.enabled = enabled;
    for (NumpadKey* cell : cells_) cell->update();
}

bool Numpad::consumeRetype(const QString& key) {
    ObservableFlag* flag = f_.retypeOnNextInput;
    if (!flag || !flag->value() || !NumpadEditor::isReplaceKey(key)) return false;
    flag->setValue(false);
    return true;
}

bool Numpad::handleKey(const QString& key) {
    if (!f_.enabled || key.isEmpty() || !f_.controller) return false;
    const bool retype = consumeRetype(key);
    if (f_.onKeyTap) {
        const auto cb = f_.onKeyTap;
        cb(key);
    }
    if (key == NumpadEditor::kAbc && f_.onTapABC) {
        const auto cb = f_.onTapABC;
        cb();
    }
    if (!f_.controller) return false;
    const auto next =
        NumpadEditor::apply(f_.controller->text(), key, rules(), NumConfig::current(), retype);
    if (!next) return false;
    f_.controller->setText(*next);
    if (f_.onChanged) {
        const auto cb = f_.onChanged;
        cb(*next);
    }
    return true;
}

HeldKeyRepeater& Numpad::repeaterFor(QWidget* widget) {
    QWidget* window = widget ? widget->window() : nullptr;
    static HeldKeyRepeater orphan;
    if (!window) return orphan;
    static const QString name = QStringLiteral("numpadDeleteRepeater");
    auto* repeater = window->findChild<HeldKeyRepeater*>(name, Qt::FindDirectChildrenOnly);
    if (!repeater) {
        repeater = new HeldKeyRepeater(window);
        repeater->setObjectName(name);
    }
    return *repeater;
}

void Numpad::tapDown(const QString& key) {
    if (!f_.enabled) return;
    HeldKeyRepeater& repeater = repeaterFor(this);
    repeater.stop();
    if (key != NumpadEditor::kDelete) return;
    QPointer<Numpad> self(this);
    repeater.start([self] { return self && self->handleKey(NumpadEditor::kDelete); });
}

void Numpad::tapUp(const QString& key, bool inside) {
    if (!f_.enabled) return;
    if (key == NumpadEditor::kDelete) {
        repeaterFor(this).stop();
        return;
    }
    if (inside) handleKey(key);
}

Numpad::Metrics Numpad::metricsFor(double width) const {
    Metrics m;
    const double w = std::min(width, kMaxWidth);
    const int columns = std::max(1, f_.columns);
    m.cellWidth = std::max(1.0, (w + f_.columnSpacing) / columns - f_.columnSpacing);
    m.cellHeight = m.cellWidth / std::max(0.01, f_.keyAspectRatio);
    m.fontSize = std::clamp(0.35 * m.cellHeight, 16.0, 18.0);
    return m;
}

int Numpad::heightForWidth(int width) const {
    const Metrics m = metricsFor(width);
    const NumpadRules r = rules();
    const int columns = NumpadEditor::numColumns(r);
    const int rows = NumpadEditor::sideColumnLayout(r)
                         ? NumpadEditor::numRows(r, NumConfig::current())
                         : int((cells_.size() + columns - 1) / columns);
    return int(std::ceil(rows * m.cellHeight + std::max(0, rows - 1) * f_.rowSpacing));
}

QSize Numpad::sizeHint() const {
    return QSize(int(kMaxWidth), heightForWidth(int(kMaxWidth)));
}

void Numpad::resizeEvent(QResizeEvent*) {
    layoutCells();
}

void Numpad::layoutCells() {
    const Metrics m = metricsFor(width() > 0 ? width() : kMaxWidth);
    const NumpadRules r = rules();
    const bool side = NumpadEditor::sideColumnLayout(r);
    const int columns = NumpadEditor::numColumns(r);
    const double stepX = m.cellWidth + f_.columnSpacing;
    const double stepY = m.cellHeight + f_.rowSpacing;
    int gridIndex = 0;
    std::vector<NumpadKey*> sideKeys;
    for (NumpadKey* cell : cells_) {
        cell->setFontSize(m.fontSize);
        if (side &&
            (cell->key() == NumpadEditor::kDelete || cell->key() == NumpadEditor::kRetype)) {
            sideKeys.push_back(cell);
            continue;
        }
        const int row = gridIndex / columns;
        const int col = gridIndex % columns;
        cell->setGeometry(QRectF(col * stepX, row * stepY, m.cellWidth, m.cellHeight).toRect());
        ++gridIndex;
    }
    if (!side) return;
    const int rows = NumpadEditor::numRows(r, NumConfig::current());
    const double total = rows * m.cellHeight + std::max(0, rows - 1) * f_.rowSpacing;
    const double x = columns * stepX;
    double upper = total;
    if (f_.extra) {
        upper = (total - f_.rowSpacing) / 2;
        f_.extra->setGeometry(
            QRectF(x, upper + f_.rowSpacing, m.cellWidth, total - upper - f_.rowSpacing).toRect());
    }
    if (sideKeys.empty()) return;
    const double each = (upper - (sideKeys.size() - 1) * f_.rowSpacing) / sideKeys.size();
    for (std::size_t i = 0; i < sideKeys.size(); ++i) {
        sideKeys[i]->setGeometry(QRectF(x, i * (each + f_.rowSpacing), m.cellWidth, each).toRect());
    }
}

// ---- NumpadKey -------------------------------------------------------------------------------

NumpadKey::NumpadKey(Numpad* pad, QString key, QWidget* parent)
    : QWidget(parent), pad_(pad), key_(std::move(key)) {
    if (key_.isEmpty()) setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NumpadKey::setFontSize(double size) {
    fontSize_ = size;
    update();
}

void NumpadKey::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || key_.isEmpty()) return;
    pressed_ = true;
    update();
    pad_->tapDown(key_);
}

void NumpadKey::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || key_.isEmpty() || !pressed_) return;
    pressed_ = false;
    update();
    pad_->tapUp(key_, rect().contains(event->position().toPoint()));
}

void NumpadKey::paintEvent(QPaintEvent*) {
    if (key_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const bool enabled = pad_->fields().enabled;
    QRectF box = QRectF(rect());
    if (pad_->fields().keyShadow) {
        box.adjust(1, 0, -1, -2);
        fillRoundedBox(&p, box.translated(0, 1).adjusted(-0.5, 0, 0.5, 0.5), 4,
                       QColor::fromRgba(kNumpadShadow));
    }
    fillRoundedBox(&p, box, 4, QColor::fromRgba(kNumpadCellFill));
    if (pressed_) fillRoundedBox(&p, box, 4, QColor::fromRgba(kNumpadSplash));
    if (key_ == NumpadEditor::kDelete) {
        QColor red = QColor::fromRgba(KitColors::errorRed);
        if (!enabled) red.setAlphaF(0.5);
        const QRectF icon(box.center().x() - 10, box.center().y() - 10, 20, 20);
        CIconSpec::glyph(MaterialIcons::backspace, 20, red).paint(&p, icon);
        return;
    }
    const bool small = key_ == NumpadEditor::kRetype || key_ == NumpadEditor::kAbc;
    const QString label = key_ == NumpadEditor::kRetype ? KitInputTexts::retype().toUpper() : key_;
    TextStyle style =
        CTextStyle::body().withWeight(500).withSize(small ? 0.85 * fontSize_ : fontSize_);
    QFont font = style.font();
    if (small) {
        // Scaled down to fit the cell.
        const double room = box.width() - 8;
        const double w = QFontMetricsF(font).horizontalAdvance(label);
        if (w > room && w > 0) font.setPixelSize(std::max(6, int(font.pixelSize() * room / w)));
    }
    p.setFont(font);
    p.setPen(enabled ? AppColors::current().text : QColor::fromRgba(kNumpadDisabledText));
    p.drawText(box, Qt::AlignCenter, label);
}
