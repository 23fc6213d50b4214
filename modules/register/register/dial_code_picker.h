#pragma once

#include "common/utils/dial_codes.h"

#include <QWidget>

#include <functional>
#include <vector>

class CText;

// The searchable country list of the dial-code picker's sheet. A tap on a row reports the
// country; the sheet around it closes.
class DialCodeList : public QWidget {
    Q_OBJECT

public:
    DialCodeList(std::vector<DialCodeCountry> countries,
                 std::function<void(const DialCodeCountry&)> onChoose, QWidget* parent = nullptr);

    void setQuery(const QString& query);
    // The countries the current query shows, in list order.
    std::vector<DialCodeCountry> shown() const;
    // Taps the row of the shown country at `index`.
    void choose(int index);

private:
    std::vector<DialCodeCountry> countries_;
    std::vector<QWidget*> rows_;
    std::function<void(const DialCodeCountry&)> onChoose_;
};

// The dial-code picker of the phone box: the chosen country's flag in a circle and its dial
// code; a tap opens the "Select Country" sheet. Reports the chosen entry when it starts (the
// favourite) and on every change.
class DialCodePicker : public QWidget {
    Q_OBJECT

public:
    DialCodePicker(const QString& languageCode,
                   std::function<void(const DialCodeCountry&)> onChanged,
                   QWidget* parent = nullptr);

    const DialCodeCountry& selected() const { return selected_; }
    void select(const DialCodeCountry& country);
    // The sheet's content, for the sheet and for tests; its choice selects.
    DialCodeList* makeList();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void openSheet();

    std::vector<DialCodeCountry> countries_;
    DialCodeCountry selected_;
    std::function<void(const DialCodeCountry&)> onChanged_;
    QWidget* flag_ = nullptr;
    CText* code_ = nullptr;
};
