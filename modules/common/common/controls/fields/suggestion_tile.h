#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// One row of the address suggestions: a grey location pin and the text (no line limit); a tap
// calls onTap (inert without it).
class SuggestionTile : public QWidget {
    Q_OBJECT

public:
    SuggestionTile(const QString& text, std::function<void()> onTap = {},
                   QWidget* parent = nullptr);
    QString text() const { return text_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString text_;
    std::function<void()> onTap_;
};
