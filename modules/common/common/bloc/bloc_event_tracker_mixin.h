#pragma once

#include "common/bloc/bloc.h"

// A state machine whose page watches the events it is still handling (activeCount,
// isProcessing, processingChanged) to show work in progress and to close it only once idle: the
// order-entry and checkout machines. Its registrations that name no transformer are concurrent:
// each event's handler starts at once, so a slow save does not hold back the events behind it
// and the count shows every event in flight. A plain Bloc instead queues such registrations one
// after the other; a registration here that names a transformer keeps it and is counted too.
template <class State>
class BlocEventTrackerMixin : public Bloc<State> {
protected:
    explicit BlocEventTrackerMixin(State initial, QObject* parent = nullptr)
        : Bloc<State>(std::move(initial), parent) {
        this->setDefaultTransformer(BlocConcurrency::concurrent());
    }
};
