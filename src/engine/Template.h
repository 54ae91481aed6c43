// Template: a recipe for an object that is copied many times (a car, a box, an effect).
// Instantiate builds a fresh copy; the copy is destroyed like any other object.
#pragma once

#include <functional>
#include <string>
#include <utility>

class Engine;
class GameObject;
class Transform;

class Template {
public:
    using Builder = std::function<GameObject&(Engine&, Transform* parent)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : _Name(std::move(name)), _Builder(std::move(builder)) {}

    const std::string& name() const { return _Name; }
    bool IsValid() const { return static_cast<bool>(_Builder); }
    // Returns nullptr for an empty template.
    GameObject* Instantiate(Engine& engine, Transform* parent = nullptr) const;

private:
    std::string _Name;
    Builder _Builder;
};
