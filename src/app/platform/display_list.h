#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

struct DisplayInfo {
    QString id;
    QSizeF size;                          // logical pixels
    std::optional<QPointF> visiblePosition; // top-left of the visible area, global
    QSizeF visibleSize;                   // size of the visible area
    QPointF position;                     // top-left of the whole display, global
};

// The connected displays; the first is the primary one.
class DisplayList {
public:
    DisplayList() = default;
    virtual ~DisplayList() = default;
    DisplayList(const DisplayList &) = delete;
    DisplayList &operator=(const DisplayList &) = delete;

    // All displays, primary first.
    virtual QList<DisplayInfo> displays() const = 0;
    // The pointer in global logical pixels.
    virtual QPoint cursorPosition() const = 0;
};

// QGuiApplication's screens.
class QtDisplayList final : public DisplayList {
public:
    QList<DisplayInfo> displays() const override;
    QPoint cursorPosition() const override;
};
