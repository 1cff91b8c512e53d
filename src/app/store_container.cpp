/*
 * Builds each declared store on its first read, caches it by type, and disposes and deletes the
 * stores in reverse order of creation.
 */
#include "store_container.h"

StoreContainer::~StoreContainer()
{
    disposeAll();
}

Store *StoreContainer::readKey(std::type_index key)
{
    const auto found = m_created.find(key);
    if (found != m_created.end())
        return found->second;
    const auto factory = m_factories.find(key);
    if (factory == m_factories.end())
        return nullptr;
    Store *store = factory->second();
    m_created[key] = store;
    m_order.push_back(store);
    return store;
}

void StoreContainer::disposeAll()
{
    while (!m_order.empty()) {
        Store *store = m_order.back();
        m_order.pop_back();
        store->dispose();
        delete store;
    }
    // Clearing the cache lets a later read build a fresh store.
    m_created.clear();
}
