#pragma once

#include <QString>

// Key rules of the drafts box: a state machine's drafts are the keys that begin with its type
// name and a full stop, so "OrderingOrderBlocX.order" is not a draft of "OrderingOrderBloc".
namespace DraftorConfig {
inline QString getFullKey(const QString& prefix, const QString& key) {
    return prefix + QLatin1Char('.') + key;
}
inline bool checkDraftKey(const QString& prefix, const QString& key) {
    return key.size() > prefix.size() && key.startsWith(prefix) &&
           key.at(prefix.size()) == QLatin1Char('.');
}
}  // namespace DraftorConfig
