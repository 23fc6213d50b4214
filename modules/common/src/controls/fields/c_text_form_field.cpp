#include "common/controls/fields/c_text_form_field.h"

#include "common/controls/fields/line_edit_formatter.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_colors.h"
#include "common/input/text_controller.h"
#include "common/utils/c_input_formatters.h"
#include "common/utils/number_format_utils.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <cmath>

namespace {

constexpr double kFieldLabelBand = 18;  // the floating title's band above the text

Qt::Alignment fieldAlignment(TextAlign align) {
    switch (align) {
        case TextAlign::right:
        case TextAlign::end:
            return Qt::AlignRight | Qt::AlignVCenter;
        case TextAlign::center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

Qt::InputMethodHints fieldHints(KeyboardType type, TextCapitalization caps) {
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (type) {
        case KeyboardType::number:
            hints |= Qt::ImhDigitsOnly;
            break;
        case KeyboardType::numberWithDecimal:
            hints |= Qt::ImhFormattedNumbersOnly;
            break;
        case KeyboardType::phone:
            hints |= Qt::ImhDialableCharactersOnly;
            break;
        case KeyboardType::email:
            hints |= Qt::ImhEmailCharactersOnly;
            break;
        case KeyboardType::url:
            hints |= Qt::ImhUrlCharactersOnly;
            break;
        default:
            break;
    }
    if (caps == TextCapitalization::characters) hints |= Qt::ImhUppercaseOnly;
    if (caps == TextCapitalization::none) hints |= Qt::ImhNoAutoUppercase;
    return hints;
}

void fieldStyleEditor(QWidget* editor, const TextStyle& style, const TextStyle& hint) {
    editor->setFont(style.font());
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, style.colorOr(AppColors::current().text));
    pal.setColor(QPalette::PlaceholderText, hint.colorOr(QColor::fromRgba(0xFFB0B0B0)));
    pal.setColor(QPalette::Highlight, QColor::fromRgba(0xFFB3D7FF));
    pal.setColor(QPalette::HighlightedText, style.colorOr(AppColors::current().text));
    editor->setPalette(pal);
    editor->setAutoFillBackground(false);
}

}  // namespace

CTextFormField::CTextFormField(Fields fields, QWidget* parent)
    : CFormFieldBase(parent), f_(std::move(fields)) {
    decoration_ = f_.decoration ? *f_.decoration
                                : (f_.outlineTheme ? TextFieldThemes::outline()
                                                   : TextFieldThemes::underline());
    if (f_.contentPadding) decoration_.contentPadding = *f_.contentPadding;
    decoration_.alignLabelWithHint = f_.alignLabelWithHint;
    controller_ = f_.controller;
    if (!controller_) {
        ownController_ = std::make_unique<TextController>();
        controller_ = ownController_.get();
    }
    if (f_.initialValue) controller_->setText(*f_.initialValue);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(f_.semanticsIdentifier);
    buildEditor();
    connect(controller_, &TextController::textChanged, this, [this] { applyTextFromController(); });
    if (f_.suffixIcon) f_.suffixIcon->setParent(this);
    setEnabledField(f_.enabled);
    if (f_.autovalidateMode == AutovalidateMode::always) validate();
    if (f_.autofocus) {
        QTimer::singleShot(0, this, [this] {
            if (QWidget* e = editor()) e->setFocus(Qt::OtherFocusReason);
        });
    }
    relayout();
}

CTextFormField::~CTextFormField() {
    if (outsideFilter_) qApp->removeEventFilter(this);
}

CTextFormField* CTextFormField::number(NumberArgs a, QWidget* parent) {
    Fields f;
    f.controller = a.controller;
    if (a.initialValue)
        f.initialValue = NumberFormatUtils::formatInput(*a.initialValue, a.isCurrency);
    f.title = a.title;
    f.hintText = a.hintText;
    f.style = a.style;
    f.floatingLabelBehavior = a.floatingLabelBehavior;
    f.keyboardType = KeyboardType::numberWithDecimal;
    f.inputFormatters = a.inputFormattersCustom ? *a.inputFormattersCustom
                                                : (a.isCurrency ? CInputFormatters::currency()
                                                                : CInputFormatters::number());
    f.inputFormatters.append(a.inputFormatters);
    f.inputAction = a.inputAction;
    f.textAlign = a.textAlign;
    f.enabled = a.enabled;
    f.readOnly = a.readOnly;
    f.contentPadding = a.contentPadding;
    f.outlineTheme = a.outlineTheme;
    f.decoration = a.decoration;
    f.isRequired = a.isRequired;
    f.selectAllOnTap = true;
    f.syncInitialValue = a.syncInitialValue;
    const auto read = [](const QString& text) { return NumberFormatUtils::parseDouble(text); };
    if (a.onChanged) f.onChanged = [cb = a.onChanged, read](const QString& t) { cb(read(t)); };
    if (a.onFieldSubmitted) {
        f.onFieldSubmitted = [cb = a.onFieldSubmitted, read](const QString& t) { cb(read(t)); };
    }
    if (a.onFocusChanged) {
        f.onFocusChanged = [cb = a.onFocusChanged, read](bool has, const QString& t) {
            cb(has, read(t));
        };
    }
    if (a.validator)
        f.validator = [cb = a.validator, read](const QString& t) { return cb(read(t)); };
    return new CTextFormField(std::move(f), parent);
}

CTextFormField* CTextFormField::integer(
    TextController* controller, const std::optional<QString>& title,
    std::function<std::optional<QString>(std::optional<std::int64_t>)> validator, QWidget* parent) {
    Fields f;
    f.controller = controller;
    f.title = title;
    f.keyboardType = KeyboardType::numberWithDecimal;
    f.inputFormatters = CInputFormatters::integer();
    f.selectAllOnTap = true;
    if (validator) {
        f.validator = [validator](const QString& t) {
            return validator(NumberFormatUtils::parseInt(t));
        };
    }
    return new CTextFormField(std::move(f), parent);
}

TextStyle CTextFormField::textStyle() const {
    return f_.style.value_or(CTextStyle::body());
}

void CTextFormField::buildEditor() {
    const bool multi = f_.maxLines.value_or(1) > 1 || f_.minLines.value_or(1) > 1;
    syncing_ = true;
    if (multi) {
        plain_ = new QPlainTextEdit(this);
        plain_->setFrameShape(QFrame::NoFrame);
        plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        plain_->document()->setDocumentMargin(0);
        plain_->setPlainText(controller_->text());
        plain_->setReadOnly(f_.readOnly);
        plain_->setPlaceholderText(f_.hintText.value_or(QString()));
        fieldStyleEditor(plain_, textStyle(), decoration_.hintStyle);
        plain_->viewport()->setAutoFillBackground(false);
        plain_->installEventFilter(this);
        plain_->viewport()->installEventFilter(this);
        connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
            const QString t = plain_->toPlainText();
            if (!syncing_) {
                syncing_ = true;
                controller_->setText(t);
                syncing_ = false;
                onEdited(t);
            }
            relayout();
        });
    } else {
        line_ = new QLineEdit(this);
        line_->setFrame(false);
        line_->setAlignment(fieldAlignment(f_.textAlign));
        line_->setEchoMode(f_.obscureText ? QLineEdit::Password : QLineEdit::Normal);
        line_->setReadOnly(f_.readOnly);
        line_->setInputMethodHints(fieldHints(f_.keyboardType, f_.textCapitalization));
        fieldStyleEditor(line_, textStyle(), decoration_.hintStyle);
        if (!f_.inputFormatters.isEmpty()) {
            LineEditFormatter::install(line_, f_.inputFormatters)->setTextRaw(controller_->text());
        } else {
            line_->setText(controller_->text());
        }
        line_->setCursorPosition(int(line_->text().size()));
        line_->deselect();
        line_->installEventFilter(this);
        connect(line_, &QLineEdit::textEdited, this, [this](const QString& t) { onEdited(t); });
        connect(line_, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!syncing_) {
                syncing_ = true;
                controller_->setText(t);
                syncing_ = false;
            }
            update();
        });
        connect(line_, &QLineEdit::returnPressed, this, [this] { handleSubmit(); });
    }
    syncing_ = false;
}

QWidget* CTextFormField::editor() const {
    return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(plain_);
}

bool CTextFormField::editorHasFocus() const {
    const QWidget* e = editor();
    return e && e->hasFocus();
}

QString CTextFormField::text() const {
    return controller_->text();
}

void CTextFormField::setText(const QString& text) {
    controller_->setText(text);
    applyTextFromController();
}

void CTextFormField::applyTextFromController() {
    if (syncing_) return;
    syncing_ = true;
    const QString& t = controller_->text();
    if (line_ && line_->text() != t) {
        if (auto* formatter = LineEditFormatter::of(line_)) {
            formatter->setTextRaw(t);
        } else {
            line_->setText(t);
        }
    } else if (plain_ && plain_->toPlainText() != t) {
        plain_->setPlainText(t);
    }
    syncing_ = false;
    if (f_.autovalidateMode == AutovalidateMode::always) validate();
    relayout();
}

void CTextFormField::setInitialValue(const std::optional<QString>& value) {
    f_.initialValue = value;
    if (!f_.syncInitialValue) return;
    QPointer<CTextFormField> self(this);
    QTimer::singleShot(0, this, [self, value] {
        if (!self || !value || *value == self->text()) return;
        self->setText(*value);
    });
}

void CTextFormField::onEdited(const QString& text) {
    didSelectAll_ = false;
    userInteracted_ = true;
    if (f_.autovalidateMode != AutovalidateMode::disabled) validate();
    if (f_.onChanged) {
        const auto cb = f_.onChanged;
        cb(text);
    }
    update();
}

void CTextFormField::handleTap() {
    const QString target =
        QStringLiteral("CTextFormField ") + f_.title.value_or(f_.hintText.value_or(QString()));
    KitActivity::track(ActivityType::tap, target);
    if (f_.onTap) {
        const auto cb = f_.onTap;
        cb();
    }
    if (!f_.selectAllOnTap) return;
    if (didSelectAll_) {
        didSelectAll_ = false;
        return;
    }
    if (editorHasFocus()) return;
    if (QWidget* e = editor()) e->setFocus(Qt::MouseFocusReason);
    if (line_) line_->selectAll();
    if (plain_) plain_->selectAll();
    didSelectAll_ = true;
    selectOnRelease_ = true;
}

void CTextFormField::handleSubmit() {
    const QString target =
        QStringLiteral("CTextFormField ") + f_.title.value_or(f_.hintText.value_or(QString()));
    KitActivity::track(ActivityType::editingComplete, target);
    KitActivity::track(ActivityType::submitted, target);
    didSelectAll_ = false;
    const QString t = text();
    if (QWidget* e = editor()) {
        if (f_.inputAction == TextInputAction::next) {
            if (QWidget* next = e->nextInFocusChain(); next && next != e) {
                next->setFocus(Qt::TabFocusReason);
            }
        } else if (f_.inputAction == TextInputAction::done) {
            Route::releaseFocus(e);
        }
    }
    if (f_.onFieldSubmitted) {
        const auto cb = f_.onFieldSubmitted;
        cb(t);
    }
}

void CTextFormField::onFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    const bool wantOutside = focused && f_.selectAllOnTap;
    if (wantOutside != outsideFilter_) {
        outsideFilter_ = wantOutside;
        if (wantOutside) {
            qApp->installEventFilter(this);
        } else {
            qApp->removeEventFilter(this);
        }
    }
    if (f_.onFocusChanged) {
        const auto cb = f_.onFocusChanged;
        cb(focused, text());
    }
    relayout();
    update();
}

void CTextFormField::tapOutside() {
    if (line_) line_->deselect();
    if (plain_) {
        QTextCursor c = plain_->textCursor();
        c.clearSelection();
        plain_->setTextCursor(c);
    }
    didSelectAll_ = false;
    if (QWidget* e = editor()) Route::releaseFocus(e);
}

bool CTextFormField::eventFilter(QObject* watched, QEvent* event) {
    QWidget* e = editor();
    const bool onEditor = watched == e || (plain_ && watched == plain_->viewport());
    if (onEditor) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (f_.enabled) handleTap();
                break;
            case QEvent::MouseButtonRelease:
                if (selectOnRelease_) {
                    selectOnRelease_ = false;
                    // After the editor placed its caret for the press and release.
                    QTimer::singleShot(0, this, [this] {
                        if (!didSelectAll_) return;
                        if (line_) line_->selectAll();
                        if (plain_) plain_->selectAll();
                    });
                }
                break;
            case QEvent::FocusIn:
                onFocus(true);
                break;
            case QEvent::FocusOut:
                onFocus(false);
                break;
            case QEvent::KeyPress:
                if (plain_ && watched == plain_) {
                    auto* key = static_cast<QKeyEvent*>(event);
                    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                        !(key->modifiers() & Qt::ShiftModifier) &&
                        f_.inputAction != TextInputAction::newline) {
                        handleSubmit();
                        return true;
                    }
                }
                break;
            default:
                break;
        }
        return false;
    }
    if (outsideFilter_ && event->type() == QEvent::MouseButtonPress) {
        // A press anywhere but on the field drops the selection and the focus.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w != this && !isAncestorOf(w)) tapOutside();
    }
    return false;
}

std::optional<QString> CTextFormField::runValidator() const {
    if (!f_.validator) return std::nullopt;
    return f_.validator(text());
}

void CTextFormField::errorChanged() {
    relayout();
    update();
}

void CTextFormField::setEnabledField(bool enabled) {
    f_.enabled = enabled;
    if (QWidget* e = editor()) e->setEnabled(enabled);
    if (enabled) {
        setGraphicsEffect(nullptr);
    } else {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.7);
        setGraphicsEffect(fade);
    }
}

bool CTextFormField::isLabelFloating() const {
    if (!f_.title) return false;
    switch (f_.floatingLabelBehavior.value_or(FloatingLabelBehavior::automatic)) {
        case FloatingLabelBehavior::always:
            return true;
        case FloatingLabelBehavior::never:
            return false;
        case FloatingLabelBehavior::automatic:
            break;
    }
    return focused_ || !text().isEmpty();
}

QString CTextFormField::labelText() const {
    if (!f_.title) return {};
    return f_.isRequired ? *f_.title + QStringLiteral(" *") : *f_.title;
}

const InputBorderSpec& CTextFormField::currentBorder() const {
    return decoration_.borderFor(focused_, hasError());
}

bool CTextFormField::showsErrorLine() const {
    return hasError() && f_.showErrorText && !errorText()->isEmpty();
}

double CTextFormField::labelHeight() const {
    if (!f_.title) return 0;
    // The floating title's band: its line and a small gap, at least the usual 18.
    const double line = std::ceil(QFontMetricsF(decoration_.floatingLabelStyle.font()).height());
    return std::max(kFieldLabelBand, line + 4);
}

double CTextFormField::editorHeight() const {
    const QFontMetricsF fm(textStyle().font());
    const double line = std::ceil(fm.height()) + 2;
    if (!plain_) return line;
    const int maxLines = std::max(1, f_.maxLines.value_or(1));
    const int minLines = std::max(1, f_.minLines.value_or(1));
    int lines = 0;
    const double width = std::max(20.0, plain_->viewport()->width() * 1.0);
    for (QTextBlock b = plain_->document()->begin(); b.isValid(); b = b.next()) {
        const double w = fm.horizontalAdvance(b.text());
        lines += std::max(1, int(std::ceil(w / width)));
    }
    lines = std::clamp(lines, minLines, std::max(minLines, maxLines));
    return std::ceil(fm.lineSpacing()) * lines + 2;
}

QRectF CTextFormField::inputBox() const {
    const EdgeInsets& pad = decoration_.contentPadding;
    const bool outlined = currentBorder().kind == InputBorderSpec::Kind::outline;
    const double boxTop = outlined ? labelHeight() : 0;
    const double editorTop = outlined ? boxTop + pad.top : std::max(pad.top, labelHeight());
    return QRectF(0, boxTop, width(), editorTop - boxTop + editorHeight() + pad.bottom);
}

double CTextFormField::errorHeight() const {
    if (!showsErrorLine()) return 0;
    return 4 + std::ceil(QFontMetricsF(decoration_.errorStyle.font()).height());
}

void CTextFormField::relayout() {
    QWidget* e = editor();
    if (!e) return;
    const EdgeInsets& pad = decoration_.contentPadding;
    const QRectF box = inputBox();
    const bool outlined = currentBorder().kind == InputBorderSpec::Kind::outline;
    const double editorTop = outlined ? box.top() + pad.top : std::max(pad.top, labelHeight());
    const double editorH = editorHeight();
    double right = width() - pad.right;
    if (f_.suffixIcon) {
        QSizeF limit = f_.suffixIconConstraints.value_or(decoration_.suffixIconMaxSize);
        QSizeF s = QSizeF(f_.suffixIcon->sizeHint()).boundedTo(limit);
        if (s.isEmpty()) s = QSizeF(24, 24).boundedTo(limit);
        const double x = right - s.width() + f_.suffixIconOffset.x();
        // The offset counts from the default place, centred on the text line.
        const double y = editorTop + (editorH - s.height()) / 2 + (f_.suffixIconOffset.y() - 10);
        f_.suffixIcon->setGeometry(QRectF(x, y, s.width(), s.height()).toRect());
        right -= s.width() + 4;
    }
    e->setGeometry(QRectF(pad.left, editorTop, std::max(10.0, right - pad.left), editorH).toRect());
    if (line_) {
        line_->setPlaceholderText(!f_.title || isLabelFloating() ? f_.hintText.value_or(QString())
                                                                 : QString());
    } else if (plain_) {
        plain_->setPlaceholderText(!f_.title || isLabelFloating() ? f_.hintText.value_or(QString())
                                                                  : QString());
    }
    const int h = int(std::ceil(box.bottom() + errorHeight()));
    if (h != height()) {
        setFixedHeight(h);
        updateGeometry();
    }
}

void CTextFormField::resizeEvent(QResizeEvent*) {
    relayout();
}

QSize CTextFormField::sizeHint() const {
    return QSize(200, int(std::ceil(inputBox().bottom() + errorHeight())));
}

QSize CTextFormField::minimumSizeHint() const {
    return QSize(60, sizeHint().height());
}

void CTextFormField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = inputBox();
    const InputBorderSpec& border = currentBorder();
    if (decoration_.filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(decoration_.fillColor);
        const double r = border.kind == InputBorderSpec::Kind::underline ? 0 : border.radius;
        p.drawRoundedRect(box, r, r);
    }
    border.paint(&p, box);
    if (f_.title) {
        const bool floating = isLabelFloating();
        const TextStyle style = floating ? decoration_.floatingLabelStyle : decoration_.labelStyle;
        const QFont font = style.font();
        p.setFont(font);
        QRectF area;
        if (floating) {
            area = QRectF(decoration_.contentPadding.left, 0, width(), labelHeight());
        } else if (QWidget* e = editor()) {
            area = QRectF(e->geometry());
        }
        const bool show = floating || text().isEmpty();
        if (show) {
            const QColor color = style.colorOr(AppColors::current().grey);
            p.setPen(color);
            const Qt::Alignment align =
                Qt::AlignLeft | (floating ? Qt::AlignTop : Qt::AlignVCenter);
            QRectF used;
            p.drawText(area, int(align), *f_.title, &used);
            if (f_.isRequired) {
                QFont mark = font;
                mark.setWeight(QFont::Medium);
                p.setFont(mark);
                p.setPen(QColor::fromRgba(KitColors::errorRed));
                p.drawText(QRectF(used.right(), area.top(), area.width(), area.height()),
                           int(align), QStringLiteral(" *"));
            }
        }
    }
    if (showsErrorLine()) {
        p.setFont(decoration_.errorStyle.font());
        p.setPen(decoration_.errorStyle.colorOr(QColor::fromRgba(KitColors::errorRed)));
        const QRectF line(decoration_.contentPadding.left, box.bottom() + 4, width(),
                          errorHeight() - 4);
        p.drawText(line, int(Qt::AlignLeft | Qt::AlignTop),
                   QFontMetricsF(p.font()).elidedText(*errorText(), Qt::ElideRight, line.width()));
    }
}
