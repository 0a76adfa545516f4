#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace rt {

// Memory for the accessibility interfaces of one class T, which only interfaces of that
// class use again. Qt's browser platform (6.8) mirrors each interface as an element of the
// page that it finds by the interface's address, and forgets none: an interface made
// where one of another kind was would take over that one's element, a label showing as a
// button. So T's interfaces come from a store of T's own, not from the heap, where Qt's
// own interfaces (the push buttons') come and go; past its Slots, T takes the heap's.
//
//   class LabelAccessible : public QAccessibleWidget, public PooledInterface<LabelAccessible> {...};
template <class T, std::size_t Slots = 32>
class PooledInterface {
public:
    static void* operator new(std::size_t size)
    {
        if (size != sizeof(T))
            return ::operator new(size);
        if (!freed().empty()) {
            void* memory = freed().back();
            freed().pop_back();
            return memory;
        }
        if (used() < Slots)
            return store() + sizeof(T) * used()++;
        return ::operator new(size);
    }
    static void operator delete(void* memory, std::size_t size)
    {
        const auto* at = static_cast<std::byte*>(memory);
        if (at >= store() && at < store() + sizeof(T) * Slots)
            freed().push_back(memory);
        else
            ::operator delete(memory, size);
    }

private:
    // Made on first use, when T is complete.
    static std::byte* store()
    {
        alignas(T) static std::byte slots[sizeof(T) * Slots];
        return slots;
    }
    static std::size_t& used()
    {
        static std::size_t count = 0;
        return count;
    }
    static std::vector<void*>& freed()
    {
        static std::vector<void*> list;
        return list;
    }
};

} // namespace rt
