#pragma once

#include <QObject>
#include <QString>

// The text of an input that its owner holds: a field shows it and writes the user's edits back,
// a keypad edits it key by key, a label follows it. Setting the same text again tells nobody.
class TextController : public QObject {
    Q_OBJECT
public:
    explicit TextController(QString text = {}, QObject* parent = nullptr)
        : QObject(parent), text_(std::move(text)) {}

    const QString& text() const { return text_; }
    void setText(const QString& text) {
        if (text == text_) return;
        text_ = text;
        emit textChanged(text_);
    }
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString& text);

private:
    QString text_;
};
