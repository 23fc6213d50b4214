#pragma once

#include <QList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// An editable object (in practice the open order) inside an immutable page state. The object
// is shared and may be changed in place; every update raises the version, so a new state
// differs from the old one even when the object itself is the same.
template <class T>
struct ObjectState {
    std::shared_ptr<T> data;
    int version = 0;  // 0 ... 999 999
    std::function<void(const std::shared_ptr<T>&)> onChanged;
    // Extra equality properties of the held object; the object itself takes part in equality
    // only through them.
    std::function<QVariantList(const T&)> propsOf;

    bool operator==(const ObjectState& o) const {
        if (version != o.version) return false;
        return extraProps() == o.extraProps();
    }

    // Applies the change; a change that answers null leaves the very same state.
    ObjectState update(
        const std::function<std::shared_ptr<T>(const std::shared_ptr<T>&)>& change) const {
        std::shared_ptr<T> result = change(data);
        if (!result) return *this;
        if (onChanged) onChanged(result);
        ObjectState out = *this;
        out.data = std::move(result);
        out.version = (version + 1) % 1000000;
        return out;
    }
    // Holds the copy the function makes, at the same version; onChanged is not called.
    ObjectState makeCopy(const std::function<std::shared_ptr<T>(const T&)>& copy) const {
        ObjectState out = *this;
        out.data = copy(*data);
        out.version = version % 1000000;
        return out;
    }
    // Holds the given object at the same version, after telling onChanged.
    ObjectState sync(std::shared_ptr<T> object) const {
        if (onChanged) onChanged(object);
        ObjectState out = *this;
        out.data = std::move(object);
        return out;
    }

private:
    QVariantList extraProps() const {
        if (!propsOf || !data) return {};
        return propsOf(*data);
    }
};
