#pragma once

#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/layout/edge_insets.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CTextFormField;
namespace QCoro {
template <typename T>
class Task;
}

// The settings of the note button, element fields first.
struct CAppBarNoteActionFields {
    std::optional<QString> tooltip;
    QWidget* tooltipWidget = nullptr;
    CTooltipTriggerMode triggerMode = CTooltipTriggerMode::longPress;
    std::optional<QString> identifier;
    std::function<QString()> getNote;  // the current note (empty without one)
    QString hintText;
    // Opens the saved notes and gives the chosen one (nothing when none was chosen).
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> onSuggest;
    std::function<void(const QString&)> onSave;
    std::optional<EdgeInsets> padding;
    std::optional<double> iconSize;  // 24
    std::optional<QString> title;    // caption under the icon
};

// The app-bar button that shows and edits a note: an edit icon, an optional caption and a red
// dot while a note exists; a tap opens the note dialog.
class CAppBarNoteAction : public CAppBarElement {
    Q_OBJECT

public:
    using Fields = CAppBarNoteActionFields;
    explicit CAppBarNoteAction(Fields fields, QWidget* parent = nullptr);

    std::optional<QString> title() const { return f_.title; }
    bool showsDot() const;
    // Opens the note dialog (the barrier does not close it).
    void onTap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Fields f_;
};

// The note dialog's content: the note input (1 to 6 lines), an optional suggestion icon, and
// confirm, which saves the text and closes. The title bar's close button saves nothing.
class RealNoteAction : public QWidget {
    Q_OBJECT

public:
    RealNoteAction(CAppBarNoteActionFields fields, QWidget* parent = nullptr);
    CTextFormField* input() const { return input_; }
    QWidget* suggestIcon() const { return suggest_; }
    void confirm();
    void suggest();

private:
    CAppBarNoteActionFields f_;
    CTextFormField* input_ = nullptr;
    QWidget* suggest_ = nullptr;
};
