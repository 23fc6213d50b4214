#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

class CText;

struct CDropdownMenuEntryArgs {
    bool secondary = false;  // grey label
    QVariant value;          // invalid: the entry carries no item
};

// One entry of a dropdown's list ("CMenuItem.dropdown"): its label on at most two lines, cut
// with an ellipsis, grey when secondary, inset 10 left and right, filling the row when expanded.
class CDropdownMenuEntry : public QWidget {
    Q_OBJECT

public:
    CDropdownMenuEntry(bool expanded, const QString& text, CDropdownMenuEntryArgs args = {},
                       QWidget* parent = nullptr);

    const QVariant& value() const { return args_.value; }
    bool isSecondary() const { return args_.secondary; }
    bool isExpanded() const { return expanded_; }
    QString text() const { return text_; }
    CText* label() const { return label_; }

private:
    bool expanded_;
    QString text_;
    CDropdownMenuEntryArgs args_;
    CText* label_ = nullptr;
};

// The dropdown entry builder of the kit's menu items.
inline CDropdownMenuEntry* cMenuItemDropdown(bool expanded, const QString& text,
                                             CDropdownMenuEntryArgs args = {}) {
    return new CDropdownMenuEntry(expanded, text, std::move(args));
}
