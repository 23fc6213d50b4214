#pragma once

#include "ordering/order/ordering_order_bloc.h"

// The droppable lane of the long operations: while one runs, the next is dropped.
struct OrderingOrderBloc::OperationLane {
    explicit OperationLane(bool& busy) : busy_(busy), entered_(!busy) {
        if (entered_) busy_ = true;
    }
    ~OperationLane() {
        if (entered_) busy_ = false;
    }
    OperationLane(const OperationLane&) = delete;
    OperationLane& operator=(const OperationLane&) = delete;
    bool entered() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
};
