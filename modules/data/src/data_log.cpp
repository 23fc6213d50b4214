#include "data_log.h"

Q_LOGGING_CATEGORY(lcData, "zentil.data")

void dataWarn(const QString& message) {
    qCWarning(lcData).noquote() << message;
}
