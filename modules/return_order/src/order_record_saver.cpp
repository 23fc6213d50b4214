#include "data/entities/order/order_status.h"
#include "return_order/order_record_saver.h"

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/session/common_func.h"
#include "domain/order_use_case.h"
#include "services/order_processing_queue.h"
#include "services/save_order_helper.h"

namespace {

// A free coroutine holding its inputs by value: the saver may go while an upload is in flight.
QCoro::Task<DirectUploadOutcome> recordSaverUpload(std::shared_ptr<OrderUseCase> orders,
                                                   OrderRecordSaver::WireMapping mapping,
                                                   Order saved) {
    Order wire = mapping.toWire ? mapping.toWire(saved) : saved;
    SyncOrderResult answer = co_await orders->syncOrderDirectly(std::move(wire));
    DirectUploadOutcome out;
    out.isSuccess = answer.isSuccess;
    out.order = std::move(answer.order);
    if (out.order && mapping.fromWire) mapping.fromWire(*out.order, saved);
    out.isOldVersion = answer.isOldVersion;
    out.message = answer.message;
    out.prepaidCardIssuanceStatus = answer.prepaidCardIssuanceStatus;
    // The server answered: whatever it refused, it holds nothing under a taken code.
    out.definiteRefusal = !answer.isSuccess;
    co_return out;
}

}  // namespace

namespace OrderRecordSaver {

std::shared_ptr<SaveOrderHelper> create(WireMapping mapping) {
    ServiceLocator& locator = ServiceLocator::instance();
    auto queue = locator.getOrNull<OrderProcessingService>();
    if (!queue) return nullptr;
    SaveOrderHelper::Environment save;
    save.queue = queue.get();
    save.isCashier = [] { return CommonFunc::isCashier(); };
    save.syncOrderDirectly = [mapping](Order saved) -> QCoro::Task<DirectUploadOutcome> {
        return recordSaverUpload(ServiceLocator::instance().get<OrderUseCase>(), mapping,
                                 std::move(saved));
    };
    save.showLoading = [] { ViewUtils::showLoading(); };
    save.closeLoading = [] { ViewUtils::closeLoading(); };
    // The code pool and completed status as every other saver has them; the upload stays ours.
    SaveOrderHelper::bindContainerServices(save);
    // The queue must outlive every save that holds the saver.
    return std::shared_ptr<SaveOrderHelper>(new SaveOrderHelper(std::move(save)),
                                            [queue](SaveOrderHelper* helper) { delete helper; });
}

}  // namespace OrderRecordSaver
