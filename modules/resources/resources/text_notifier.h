#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// Announces language switches. A page connects once and sets its texts again from S::current()
// when languageChanged arrives; the signal comes after the new language is in place.
class TextNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void languageChanged(const QString& localeName);
};
