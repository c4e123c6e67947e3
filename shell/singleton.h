// Single-instance base: `class TobaloManager : public Singleton<TobaloManager>`.
// Every live T registers itself on construction, which is how `Instance()` finds an existing one.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

template <class T>
class Singleton {
public:
    // The cached instance; else the first live T; else a new T, named after its type when it has a
    // name (a node), owned here until `ReleaseInstance`.
    static T* Instance() {
        if (instance == nullptr && !LiveObjects().empty()) Store(static_cast<T*>(LiveObjects().front()));
        if (instance == nullptr) {
            Created() = std::make_unique<T>();
            Store(Created().get());
            if constexpr (requires(T & t) { t.name = std::string(t.ClassName()); }) {
                instance->name = instance->ClassName();
            }
        }
        return instance;
    }

    // Forgets the cached instance; one this base created itself is destroyed, since nobody else owns it.
    static void ReleaseInstance() {
        Store(nullptr);
        Created().reset();
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    // Registered as the base: the T around it is not built yet (nor any more, in the destructor).
    Singleton() { LiveObjects().push_back(this); }
    ~Singleton() {
        auto& live = LiveObjects();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
        if (instanceBase == this) Store(nullptr);
    }

private:
    static std::vector<Singleton*>& LiveObjects() {
        static std::vector<Singleton*> live;
        return live;
    }
    static std::unique_ptr<T>& Created() {
        static std::unique_ptr<T> created;
        return created;
    }

    static void Store(T* object) {
        instance = object;
        instanceBase = object;
    }

    static inline T* instance = nullptr;
    static inline Singleton* instanceBase = nullptr;  // compared while T is already destroyed
};
