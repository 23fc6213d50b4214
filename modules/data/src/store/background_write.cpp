#include "data/store/background_write.h"

#include "data_log.h"
#include "data/store/store.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace store {

QCoro::Task<void> writeInBackground(Store& store, std::function<void(Store&)> write) {
    const QString directory = store.directory();
    const Model* model = &store.model();
    // Exceptions travel back as values: QtConcurrent would wrap a std::exception into one that
    // no longer says what went wrong.
    // Made before the co_await: g++ 12 destroys a capturing closure built inside one twice.
    QFuture<std::exception_ptr> done =
        QtConcurrent::run([directory, model, write = std::move(write)]() {
            try {
                std::shared_ptr<Store> connection = Store::openConnection(directory, *model);
                write(*connection);
                return std::exception_ptr();
            } catch (...) {
                return std::current_exception();
            }
        });
    const std::exception_ptr error = co_await done;
    if (error) std::rethrow_exception(error);
    try {
        store.checkForExternalChanges();
    } catch (const std::exception& e) {
        dataWarn(QStringLiteral("Looking for the background write's commit failed: ") +
                 QString::fromUtf8(e.what()));
    }
}

}  // namespace store
