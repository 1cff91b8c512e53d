#pragma once

#include <QDate>
#include <QString>

// The stored form of a long history, as the app writes it: every one of days
// days up to lastDay active, with one to three categories and one to eight
// pomodoros of 25 minutes.
QString storedHistoryOfDays(const QDate &lastDay, int days);
