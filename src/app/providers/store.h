#pragma once

#include <QObject>

// Base of the observable stores: one changed() signal after every change, and
// dispose() when the root goes away.
class Store : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Store() override = default;

    // Stops timers and releases what the store holds; no save.
    virtual void dispose() {}

signals:
    void changed();
};
