// ActionCallback: a listener of the event bus. It takes one argument of any type (empty
// for actions without a parameter) and returns nothing.
//
// Copies of one callback are the same callback: a listener keeps its callback in a field,
// registers it when it starts and removes that same field's value when it is destroyed.
// Two callbacks made separately from the same code are different callbacks.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class ActionCallback {
public:
    using Function = std::function<void(const std::any&)>;

    ActionCallback() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, ActionCallback> &&
                                                std::is_invocable_v<F&, const std::any&>>>
    ActionCallback(F&& function)  // NOLINT: a lambda converts freely
        : _Function(std::make_shared<const Function>(std::forward<F>(function))) {}

    void operator()(const std::any& param) const {
        if (_Function) {
            (*_Function)(param);
        }
    }
    explicit operator bool() const { return _Function != nullptr; }
    bool operator==(const ActionCallback& other) const { return _Function == other._Function; }

private:
    std::shared_ptr<const Function> _Function;
};

// The parameter of an action as T, or `fallback` when it holds something else.
template <class T>
T ActionParam(const std::any& param, T fallback) {
    if (const T* value = std::any_cast<T>(&param)) {
        return *value;
    }
    return fallback;
}
