// IJavaObject: an object of the app's Java side, reached through the platform's Java
// bridge (on Android). Only the Android build can provide one; everywhere else there is
// none and the code that would use it falls back to something local.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class IJavaObject {
public:
    using Argument = std::variant<bool, int, double, std::string>;
    // Makes the object of a Java class; null when the class or the bridge is missing.
    using Factory = std::function<std::unique_ptr<IJavaObject>(const std::string& javaClass)>;

    virtual ~IJavaObject() = default;
    // False when the bridge refused the call (no such method, an exception on the Java side).
    virtual bool Call(const std::string& method, const std::vector<Argument>& arguments) = 0;
    virtual bool CallBool(const std::string& method, bool& result) = 0;
};
