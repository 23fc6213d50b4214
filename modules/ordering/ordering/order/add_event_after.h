#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "common/bloc/bloc.h"

// For state machines that must raise an event only once their state is ready (the order,
// product, promotion-selection and outside-order machines): addAfter adds the event at once when
// the current state meets the condition, else at the first later state that does, and never once
// the machine is closed.
template <class Base>
class AddEventAfter : public Base {
public:
    using Base::Base;
    using StateType = std::decay_t<decltype(std::declval<const Base&>().state())>;

    template <class E>
    void addAfter(E event, std::function<bool(const StateType&)> condition) {
        if (this->isClosed()) return;
        if (condition(this->state())) {
            this->add(std::move(event));
            return;
        }
        auto connection = std::make_shared<QMetaObject::Connection>();
        auto pending = std::make_shared<E>(std::move(event));
        *connection = QObject::connect(
            this, &BlocBase::stateChanged, this,
            [this, connection, pending, condition = std::move(condition)] {
                if (this->isClosed()) {
                    QObject::disconnect(*connection);
                    return;
                }
                if (!condition(this->state())) return;
                QObject::disconnect(*connection);
                this->add(std::move(*pending));
            });
    }
};
