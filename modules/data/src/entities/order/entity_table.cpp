#include "entity_table.h"

namespace entity_table {

void failMissing(const char* entityName, const char* key) {
    throw EntityFormatError(QStringLiteral("%1: \"%2\" is missing or unreadable")
                                .arg(QString::fromUtf8(entityName), QString::fromUtf8(key)));
}

}  // namespace entity_table
