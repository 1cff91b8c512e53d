#pragma once

#include "providers/store.h"

#include <QList>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

// Lazily created, type-keyed stores. A store is built the first time it is
// read and disposed, newest first, when the container goes.
class StoreContainer {
public:
    StoreContainer() = default;
    ~StoreContainer();
    StoreContainer(const StoreContainer &) = delete;
    StoreContainer &operator=(const StoreContainer &) = delete;

    template <typename T> void declare(std::function<T *()> factory)
    {
        m_factories[std::type_index(typeid(T))] = [f = std::move(factory)]() -> Store * { return f(); };
    }

    // The store of type T, created on first read; nullptr if none was declared.
    template <typename T> T *read() { return static_cast<T *>(readKey(std::type_index(typeid(T)))); }

    // Reads T and calls onChange after every notification while receiver lives.
    template <typename T, typename F> T *watch(QObject *receiver, F onChange)
    {
        T *store = read<T>();
        if (store)
            QObject::connect(store, &Store::changed, receiver, onChange);
        return store;
    }

    template <typename T> bool isCreated() const
    {
        const auto it = m_created.find(std::type_index(typeid(T)));
        return it != m_created.end();
    }

    // Disposes and deletes every created store, newest first.
    void disposeAll();

private:
    Store *readKey(std::type_index key);

    std::map<std::type_index, std::function<Store *()>> m_factories;
    std::map<std::type_index, Store *> m_created;
    std::vector<Store *> m_order;
};
