#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace model_kit {

// A nullable, owned value that may be of a type that is still incomplete where the box is
// declared, so that two answer models can hold each other (a product master holds its variants,
// a variant may hold its master). Copies are deep and equality compares the values, so a model
// holding a box keeps plain value semantics.
template <class T>
class Box {
public:
    Box() = default;
    Box(std::nullopt_t) {}
    Box(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Box(const Box& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& other) {
        if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    ~Box() = default;

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }
    void reset() { value_.reset(); }
    // Moves the value out and leaves the box empty.
    std::optional<T> take() {
        if (!value_) return std::nullopt;
        std::optional<T> out(std::move(*value_));
        value_.reset();
        return out;
    }

    friend bool operator==(const Box& a, const Box& b) {
        if (!a.value_ || !b.value_) return !a.value_ && !b.value_;
        return *a.value_ == *b.value_;
    }

private:
    std::unique_ptr<T> value_;
};

}  // namespace model_kit
