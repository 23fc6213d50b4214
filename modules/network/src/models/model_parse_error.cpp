#include "network/models/model_parse_error.h"

ModelParseError::ModelParseError(QString model, QString key, QString reason)
    : model_(std::move(model)), key_(std::move(key)), reason_(std::move(reason)) {
    what_ = QStringLiteral("%1: \"%2\" %3").arg(model_, key_, reason_).toStdString();
}
