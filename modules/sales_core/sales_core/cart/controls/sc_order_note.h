#pragma once

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// The order note as one line ("Ghi chú: …"), with a delete button when the host gives one. An
// empty note takes no space.
class SCOrderNote : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        std::optional<QString> note;
        std::function<void()> onDelete;
        std::optional<QColor> backgroundColor;  // light orange when none
        std::optional<QMargins> contentInsets;  // 12 on every side when none
    };
    explicit SCOrderNote(Settings settings, QWidget* parent = nullptr);

    bool isEmptyNote() const { return empty_; }

private:
    bool empty_ = true;
};
