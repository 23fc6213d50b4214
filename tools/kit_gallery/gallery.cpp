#include "gallery.h"

#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace gallery {
namespace {

QString galleryFolder;
int galleryWritten = 0;
int galleryFaults = 0;

// The part of `w` (in its own coordinates) that its ancestors up to `root` leave uncut.
QRect galleryUncut(const QWidget* w, const QWidget* root) {
    QRect shown = w->rect();
    QPoint offset;
    for (const QWidget* c = w; c && c != root; c = c->parentWidget()) {
        const QWidget* parent = c->parentWidget();
        if (!parent) break;
        offset += c->pos();
        shown &= parent->rect().translated(-offset);
    }
    return shown;
}

QString galleryDescribe(const QWidget* w) {
    QString what = QString::fromLatin1(w->metaObject()->className());
    if (auto* text = qobject_cast<const CText*>(w))
        what += QStringLiteral(" \"%1\"").arg(text->text());
    return what;
}

void galleryCheck(const QString& page, const QWidget* root, const QWidget* sample) {
    if (!sample->isVisibleTo(root)) return;
    QStringList problems;
    const QRect uncut = galleryUncut(sample, root);
    if (uncut != sample->rect()) {
        problems << QStringLiteral("cut to %1x%2+%3+%4 of %5x%6")
                        .arg(uncut.width())
                        .arg(uncut.height())
                        .arg(uncut.x())
                        .arg(uncut.y())
                        .arg(sample->width())
                        .arg(sample->height());
    }
    const QSize least = sample->minimumSizeHint();
    if (least.isValid() && (sample->width() < least.width() || sample->height() < least.height())) {
        problems << QStringLiteral("squeezed to %1x%2 below %3x%4")
                        .arg(sample->width())
                        .arg(sample->height())
                        .arg(least.width())
                        .arg(least.height());
    }
    if (problems.isEmpty()) return;
    ++galleryFaults;
    std::fprintf(stderr, "kit_gallery: %s: %s %s\n", qPrintable(page),
                 qPrintable(galleryDescribe(sample)),
                 qPrintable(problems.join(QStringLiteral(", "))));
}

}  // namespace

void setOutput(const QString& folder) {
    galleryFolder = folder;
}

int written() {
    return galleryWritten;
}

int faults() {
    return galleryFaults;
}

void settle() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

bool saveImage(const QImage& image, const QString& name) {
    const QString path = QDir(galleryFolder).filePath(name + QStringLiteral(".png"));
    if (!image.save(path)) {
        std::fprintf(stderr, "kit_gallery: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    ++galleryWritten;
    return true;
}

bool save(QWidget* root, const QString& name, const std::vector<QWidget*>& samples) {
    settle();
    std::vector<QWidget*> checked = samples;
    if (auto* sheet = dynamic_cast<Sheet*>(root)) {
        const auto own = sheet->samples();
        checked.insert(checked.end(), own.begin(), own.end());
    }
    // A dialog on a window shows whole, and so does everything it holds.
    for (CDialog* dialog : root->findChildren<CDialog*>()) {
        checked.push_back(dialog);
        for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            checked.push_back(w);
        }
    }
    for (const QWidget* w : checked) galleryCheck(name, root, w);
    return saveImage(root->grab().toImage(), name);
}

Sheet::Sheet(const QString& title, int minWidth, Qt::Alignment rowAlignment)
    : minWidth_(minWidth), rowAlignment_(rowAlignment) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(24, 20, 24, 24);
    column_->setSpacing(14);
    column_->addWidget(CText::headline(title, {.fontWeight = 700}));
}

QGridLayout* Sheet::grid(const QStringList& headers, int labelWidth) {
    auto* box = new QWidget;
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(10);
    g->setColumnMinimumWidth(0, labelWidth);
    for (int i = 0; i < headers.size(); ++i) {
        g->addWidget(CText::caption(headers[i], {.color = AppColors::current().grey}), 0, i + 1);
    }
    column_->addWidget(box, 0, Qt::AlignLeft);
    grids_.push_back(g);
    return g;
}

void Sheet::section(const QString& name) {
    column_->addSpacing(6);
    column_->addWidget(CText::title(name, {.color = AppColors::current().secondary}));
}

void Sheet::add(QWidget* w) {
    column_->addWidget(w);
    samples_.push_back(w);
}

void Sheet::row(const QString& label, const std::vector<QWidget*>& items, int itemWidth) {
    auto* r = new QWidget;
    auto* l = new QHBoxLayout(r);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(24);
    auto* caption = CText::callout(label, {.color = AppColors::current().grey, .maxLines = 2});
    caption->setFixedWidth(170);
    l->addWidget(caption, 0, Qt::AlignTop);
    for (QWidget* w : items) {
        if (itemWidth > 0) w->setFixedWidth(itemWidth);
        l->addWidget(w, 0, rowAlignment_);
        samples_.push_back(w);
    }
    l->addStretch(1);
    column_->addWidget(r);
}

void Sheet::finish() {
    column_->addStretch(1);
    setFocusPolicy(Qt::StrongFocus);
    // Wide enough for the widest row, high enough for the rows at that width.
    const QSize wanted = column_->totalSizeHint();
    const int w = std::max({minWidth_, wanted.width(), column_->totalMinimumSize().width()});
    const int h = column_->hasHeightForWidth() ? column_->totalHeightForWidth(w) : wanted.height();
    resize(w, std::max(h, column_->totalMinimumSize().height()));
    show();
    QApplication::setActiveWindow(this);
    setFocus(Qt::OtherFocusReason);  // no field shows the focus unless its page asks
    settle();
}

std::vector<QWidget*> Sheet::samples() const {
    std::vector<QWidget*> out = samples_;
    for (QGridLayout* g : grids_) {
        for (int i = 0; i < g->count(); ++i) {
            if (QWidget* w = g->itemAt(i)->widget()) out.push_back(w);
        }
    }
    return out;
}

QWidget* labelled(const QString& label, QWidget* w) {
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(w, 0, Qt::AlignLeft);
    l->addWidget(CText::caption(label, {.color = AppColors::current().grey}));
    return box;
}

QWidget* snapshot(QWidget* w, int width, const std::function<void(QWidget*)>& prepare) {
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);
    auto* l = new QVBoxLayout(&window);
    // A margin of 2 keeps a focus ring or an outline drawn on the edge inside the picture.
    l->setContentsMargins(2, 2, 2, 2);
    w->setFixedWidth(width);
    l->addWidget(w);
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    settle();
    window.setFocus(Qt::OtherFocusReason);  // nothing focused unless the state asks for it
    settle();
    if (prepare) prepare(w);
    settle();
    window.adjustSize();
    settle();
    galleryCheck(QStringLiteral("snapshot"), &window, w);
    auto* label = new QLabel;
    label->setPixmap(window.grab());
    return label;
}

}  // namespace gallery
