#include "network/cancel_token.h"

void CancelToken::cancel(const QString& reason) {
    if (cancelled_) return;
    cancelled_ = true;
    reason_ = reason;
    emit cancelled();
}
