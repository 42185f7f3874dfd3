#pragma once

// Base of objects that implement the library's interfaces and are owned by whoever created
// them: an interface reference never frees one. Interfaces are abstract classes with a
// virtual destructor; ownership is plain C++ ownership (a member, or a std::unique_ptr).
class TInterfaceObjectNoRefCount {
public:
    TInterfaceObjectNoRefCount() = default;
    TInterfaceObjectNoRefCount(const TInterfaceObjectNoRefCount &) = delete;
    TInterfaceObjectNoRefCount &operator=(const TInterfaceObjectNoRefCount &) = delete;
    virtual ~TInterfaceObjectNoRefCount() = default;
};
