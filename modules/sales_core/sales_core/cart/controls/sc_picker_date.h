#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// A row with a calendar badge, a label and a date that opens the date picker (and the time
// picker when `withTime`). A picked date-time goes to `onChanged`; a closed picker changes
// nothing.
class SCPickerDate : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        std::optional<QDateTime> date;
        std::optional<QString> label;
        bool withTime = false;
        std::function<void(const QDateTime&)> onChanged;
    };
    explicit SCPickerDate(Settings settings, QWidget* parent = nullptr);

    // "dd/MM/yyyy, HH:mm" with the time, "dd-MM-yyyy" without.
    static QString dateText(const QDateTime& date, bool withTime);
    // What a tap does.
    void pick();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Settings s_;
};
