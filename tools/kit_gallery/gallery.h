#pragma once

// What every page of the kit gallery shares: where the pictures go, the white sheet the samples
// are laid out on, and the check that no sample is cut or squeezed.

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QGridLayout;
class QVBoxLayout;
class WindowHost;

namespace gallery {

// The folder the pictures go to; set once by main.
void setOutput(const QString& folder);
int written();
// The samples found cut or squeezed so far (each one is also reported on stderr).
int faults();

// Runs the pending events a few times, so that layouts and queued work settle.
void settle();
// Checks `samples` (each must show whole within `root` and get at least its minimum size),
// then writes `root` as NAME.png.
bool save(QWidget* root, const QString& name, const std::vector<QWidget*>& samples = {});
// Writes a picture made without a widget (a contact sheet).
bool saveImage(const QImage& image, const QString& name);

// A white sheet with a title and rows of labelled samples. It is never narrower than what its
// rows need, so a sample keeps its own size however wide the sheet was meant to be.
class Sheet : public QWidget {
public:
    explicit Sheet(const QString& title, int minWidth = 1100,
                   Qt::Alignment rowAlignment = Qt::AlignVCenter);
    QGridLayout* grid(const QStringList& headers, int labelWidth = 130);
    void section(const QString& name);
    void add(QWidget* w);
    // One row: a grey caption and the samples side by side (each `itemWidth` wide when given).
    void row(const QString& label, const std::vector<QWidget*>& items, int itemWidth = 0);
    // Sizes the sheet to its content and shows it, with nothing focused.
    void finish();
    // Every sample added through row() or add(), and every widget of a grid().
    std::vector<QWidget*> samples() const;

private:
    QVBoxLayout* column_;
    int minWidth_;
    Qt::Alignment rowAlignment_;
    std::vector<QWidget*> samples_;
    std::vector<QGridLayout*> grids_;
};

// `w` above a grey caption.
QWidget* labelled(const QString& label, QWidget* w);
// A picture of `w`, `width` wide, taken in its own active window after `prepare` (for states
// that need the keyboard focus).
QWidget* snapshot(QWidget* w, int width, const std::function<void(QWidget*)>& prepare);

}  // namespace gallery
