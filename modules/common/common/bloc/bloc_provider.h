#pragma once

#include <QObject>
#include <QPointer>

#include <type_traits>

#include "common/bloc/bloc.h"

namespace bloc_provider_detail {
// One object made available to the objects under its parent (a page's subtree of widgets).
class ProvidedBase : public QObject {
public:
    using QObject::QObject;
    virtual QObject* provided() const = 0;
};

template <class B>
class Provided : public ProvidedBase {
public:
    Provided(QObject* subtree, B* bloc, bool owns) : ProvidedBase(subtree), bloc_(bloc), owns_(owns) {}
    ~Provided() override {
        // The subtree is going: a state machine it owns goes with it, once its handlers return.
        if (owns_ && bloc_) bloc_->closeAndDeleteLater();
    }
    QObject* provided() const override { return bloc_.data(); }

private:
    QPointer<B> bloc_;
    bool owns_;
};
}  // namespace bloc_provider_detail

class BlocUtils {
public:
    // Makes `bloc` available to `subtree` and every object below it (readOrNull). When `owns`, the
    // state machine is closed and deleted when the subtree goes; otherwise the subtree only uses a
    // state machine that someone else closes.
    template <class B>
    static void provider(QObject* subtree, B* bloc, bool owns) {
        static_assert(std::is_base_of_v<BlocBase, B>, "provides a state machine");
        new bloc_provider_detail::Provided<B>(subtree, bloc, owns);
    }
};

// The nearest T that `context` or one of its ancestors was given (BlocUtils::provider), or null
// when none was: a view shown both inside and outside the page that provides T works in both.
template <class T>
T* readOrNull(const QObject* context) {
    for (const QObject* object = context; object; object = object->parent()) {
        for (QObject* child : object->children()) {
            auto* provided = dynamic_cast<bloc_provider_detail::ProvidedBase*>(child);
            if (!provided) continue;
            if (T* found = dynamic_cast<T*>(provided->provided())) return found;
        }
    }
    return nullptr;
}
