#include "common/controls/fields/note_text_field.h"

#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/input/text_controller.h"
#include "decoration/rounded_box.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <cmath>

NoteTextField::NoteTextField(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    controller_ = f_.controller;
    if (!controller_) {
        own_ = std::make_unique<TextController>();
        controller_ = own_.get();
    }
    if (f_.initialValue) controller_->setText(*f_.initialValue);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* row = new QHBoxLayout(this);
    if (f_.readOnly) {
        row->setContentsMargins(12, 8, 12, 8);
        readOnlyText_ = CText::body(QString(), {.color = QColor::fromRgba(0xFF4C4C4C),
                                                .maxLines = 3,
                                                .overflow = TextOverflow::ellipsis});
        row->addWidget(readOnlyText_, 1);
        setMinimumHeight(56);
    } else {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        const double iconSize = AppDimen::current().isTablet() ? 20 : 16;
        row->addWidget(
            new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/edit_note.svg"), iconSize, iconSize,
                                     AppColors::current().secondary)),
            0, Qt::AlignTop);
        editor_ = new QPlainTextEdit;
        editor_->setFrameShape(QFrame::NoFrame);
        editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor_->document()->setDocumentMargin(0);
        editor_->setFont(CTextStyle::body().font());
        QPalette pal = editor_->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Text, AppColors::current().text);
        pal.setColor(QPalette::PlaceholderText, AppColors::current().grey);
        editor_->setPalette(pal);
        editor_->viewport()->setAutoFillBackground(false);
        editor_->setPlaceholderText(hintText());
        connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
            if (syncing_) return;
            syncing_ = true;
            controller_->setText(editor_->toPlainText());
            syncing_ = false;
            refresh();
            if (f_.onChanged) {
                const auto cb = f_.onChanged;
                cb(controller_->text());
            }
        });
        row->addWidget(editor_, 1);
    }
    bind();
}

NoteTextField::~NoteTextField() = default;

QString NoteTextField::hintText() const {
    return f_.hintText.value_or(KitInputTexts::writeNoteHere());
}

void NoteTextField::setController(TextController* controller) {
    if (!controller || controller == controller_) return;
    controller_ = controller;
    own_.reset();
    bind();
}

void NoteTextField::bind() {
    disconnect(binding_);
    binding_ = connect(controller_, &TextController::textChanged, this, [this] { refresh(); });
    refresh();
}

QString NoteTextField::shownText() const {
    if (readOnlyText_) return readOnlyText_->text();
    return editor_ ? editor_->toPlainText() : QString();
}

double NoteTextField::minEditorHeight() const {
    return AppDimen::current().isTablet() ? 70 : 40;
}

void NoteTextField::refresh() {
    const QString& text = controller_->text();
    if (readOnlyText_) {
        const bool empty = text.isEmpty();
        QColor color = QColor::fromRgba(0xFF4C4C4C);
        if (empty) color.setAlphaF(0.4);
        readOnlyText_->setText(empty ? KitInputTexts::note() : text);
        readOnlyText_->setColor(color);
        update();
        return;
    }
    if (editor_->toPlainText() != text) {
        syncing_ = true;
        editor_->setPlainText(text);
        syncing_ = false;
    }
    // Grows with its text.
    const QFontMetricsF fm(editor_->font());
    const double width = std::max(40, editor_->viewport()->width());
    int lines = 0;
    for (const QString& para : text.split(QLatin1Char('\n'))) {
        lines += std::max(1, int(std::ceil(fm.horizontalAdvance(para) / width)));
    }
    editor_->setFixedHeight(
        int(std::max(minEditorHeight(), std::ceil(lines * fm.lineSpacing()) + 4)));
}

QSize NoteTextField::sizeHint() const {
    if (readOnlyText_) return QSize(300, std::max(56, QWidget::sizeHint().height()));
    return QWidget::sizeHint();
}

void NoteTextField::paintEvent(QPaintEvent*) {
    if (!readOnlyText_ || !f_.highlighted) return;
    QPainter p(this);
    fillRoundedBox(&p, QRectF(rect()), 4, QColor::fromRgba(0xFFFFF6F1));
}
