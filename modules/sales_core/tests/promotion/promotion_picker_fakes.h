#pragma once

// A promotion picker's surroundings for tests: the order engine's promotion fixtures, a record of
// what the picker showed, and a pump that lets queued events and handlers run.

#include <QCoreApplication>

#include "common/completer.h"
#include "order_engine/promotion/promotion_fakes.h"
#include "sales_core/promotion/select_promotion_bloc.h"

inline void pumpPromotionPicker(int rounds = 20) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What the picker did outside its state.
struct PromotionPickerLog {
    std::vector<QString> toasts;
    std::vector<QString> errors;
    int loadingShown = 0;
    int loadingClosed = 0;
};

// Two lines worth 100 000 in all, channel and date left empty.
inline Order promotionPickerOrder(PromotionTestBed& bed) {
    return bed.recalculated({promoLine("a", 1, 60000), promoLine("b", 2, 40000)});
}

inline SelectPromotionEnvironment promotionPickerEnv(PromotionTestBed& bed, PromotionPickerLog& log,
                                                     std::vector<SaleChannel> channels = {}) {
    SelectPromotionEnvironment env;
    env.promotions = &bed.data;
    env.loadAllSaleChannels = [channels] { return channels; };
    env.moneyContext = [&bed] { return bed.money; };
    env.session = [&bed] { return bed.session; };
    env.lockPromotionCode = [](std::optional<OrderCustomer>, Order, Promotion) -> QCoro::Task<void> {
        co_return;
    };
    env.showLoading = [&log] { ++log.loadingShown; };
    env.closeLoading = [&log] { ++log.loadingClosed; };
    env.showToastError = [&log](const QString& m) { log.toasts.push_back(m); };
    env.reportError = [&log](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            log.errors.push_back(QString::fromUtf8(ex.what()));
        }
    };
    return env;
}

inline SaleChannel promotionPickerChannel(std::optional<std::int64_t> id, const QString& name,
                                          bool hidden = false) {
    SaleChannel c;
    c.channelId = id;
    c.name = name;
    c.isHidden = hidden;
    return c;
}

inline std::vector<std::int64_t> promotionPickerIds(const std::vector<Promotion>& promotions) {
    std::vector<std::int64_t> ids;
    for (const Promotion& p : promotions) ids.push_back(p.promotionId.value_or(0));
    return ids;
}
