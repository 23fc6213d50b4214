#pragma once

#include <QString>

#include <exception>
#include <string>

// Thrown when an answer lacks a part that its model cannot do without (a required key that is
// missing or unreadable, a value of a kind the model refuses). It is a plain std::exception, so
// the list and object readers of ParseUtils absorb it for a nested element, and a data source's
// ErrorHandler::handle turns it into the default failure like any other unexpected error. A value
// reader that refuses a value throws one without model and key; the model's table adds them.
class ModelParseError : public std::exception {
public:
    ModelParseError(QString model, QString key, QString reason);

    const QString& model() const { return model_; }
    const QString& key() const { return key_; }
    const QString& reason() const { return reason_; }
    // "OrderResponse: \"id\" is missing or unreadable".
    QString message() const { return QString::fromStdString(what_); }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString model_;
    QString key_;
    QString reason_;
    std::string what_;
};
