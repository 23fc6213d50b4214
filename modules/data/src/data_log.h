#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcData)

// Warnings of the data layer (a plain function, so coroutines can call it without keeping a
// logging object in their frame). Never given secret values.
void dataWarn(const QString& message);
