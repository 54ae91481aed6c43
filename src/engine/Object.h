// Object and Ref<T>: lifetime tracking for everything the engine destroys.
//
// The game often holds on to objects that may be destroyed later ("if it still exists").
// A Ref<T> answers nullptr once its object is gone, so a stale pointer cannot be used
// by accident. Objects die at the end of the frame in which they were destroyed.
#pragma once

#include <memory>

class Object {
public:
    Object() : _Life(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> LifeToken() const { return _Life; }

private:
    std::shared_ptr<char> _Life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: allows `ref = nullptr`
    Ref(T* object)          // NOLINT: a raw pointer from the engine converts freely
        : _Ptr(object), _Life(object ? object->LifeToken() : std::weak_ptr<void>{}) {}

    T* get() const { return _Life.expired() ? nullptr : _Ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { *this = Ref(); }

private:
    T* _Ptr = nullptr;
    std::weak_ptr<void> _Life;
};
