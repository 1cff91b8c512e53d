#pragma once

#include <QWidget>

class QLabel;
class SettingsProvider;
class StoreContainer;
class TimerProvider;

// A plain view of the timer engine in the current category's colours:
// remaining time, kind of period, Space starts and pauses. Stands in for the
// timer screen.
class TemporaryTimerView : public QWidget {
    Q_OBJECT
public:
    explicit TemporaryTimerView(StoreContainer &stores, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void render();

    TimerProvider *m_timer;
    SettingsProvider *m_settings;
    QLabel *m_category;
    QLabel *m_time;
    QLabel *m_kind;
    QLabel *m_hint;
};
