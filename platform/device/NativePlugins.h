#pragma once
// Calls into the device's native plug-in classes by class and method name (a share sheet, for example). This
// build runs on no device that has such classes: each call is kept, in order, for the current engine, so that
// the game and its tests read what the device would have been asked to do.

#include <string>
#include <vector>

namespace engine {

/// One call made on a native class or on an object it returned.
struct NativeCall {
    std::string className;
    std::string method;
    std::vector<std::string> arguments;
    bool onClass = false; ///< a static method of the class, not a method of an object
    friend bool operator==(const NativeCall&, const NativeCall&) = default;
};

/// An object returned by a native class.
class NativeObject {
public:
    explicit NativeObject(std::string className) : className_(std::move(className)) {}
    const std::string& ClassName() const { return className_; }
    /// Calls a method of the object with string arguments.
    void Call(const std::string& method, std::vector<std::string> arguments) const;

private:
    std::string className_;
};

/// A handle on a native class.
class NativeClass {
public:
    explicit NativeClass(std::string className) : className_(std::move(className)) {}
    const std::string& ClassName() const { return className_; }
    /// Calls a static method that returns an object of the class.
    NativeObject CallStaticObject(const std::string& method) const;

    /// The calls made so far in this engine, oldest first.
    static const std::vector<NativeCall>& Calls();

private:
    std::string className_;
};

} // namespace engine
