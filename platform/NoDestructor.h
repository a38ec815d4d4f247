// A process-wide object that is never destroyed, for lists that windows and sounds use to the end.
#pragma once
#include <new>
#include <utility>

namespace plat {

// A process-wide object that is never destroyed. The toolkit ends the program
// with exit() from inside its event loop when the display goes away; static
// destruction then runs in an order nobody chose, while windows and sounds
// still refer to each other. Whatever such an object holds is released by
// the Runtime on an ordinary end, or not at all.
template <class T>
class NoDestructor {
public:
    template <class... Args>
    explicit NoDestructor(Args&&... args)
    {
        new (storage_) T(std::forward<Args>(args)...);
    }
    ~NoDestructor() = default;
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    T& operator*() { return *get(); }
    T* operator->() { return get(); }
    T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

} // namespace plat
