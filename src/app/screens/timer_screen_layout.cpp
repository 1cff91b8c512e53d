// Where the screen's layers go for a window size.
#include "screens/timer_screen.h"

#include "screens/sound_button.h"
#include "screens/timer_screen_controls.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_ring.h"
#include "widgets/pomodoro_counter.h"
#include "widgets/update_banner.h"

#include <QLabel>
#include <QScrollArea>
#include <algorithm>

namespace {
const int kEdge = 20;
const int kGap = 8;
} // namespace

int TimerScreen::dialSide(int windowHeight)
{
    return std::clamp(qRound(0.4 * windowHeight), 220, 450);
}

QList<QSize> TimerScreen::layoutInputs() const
{
    return {size(),
            m_streakChip->sizeHint(),
            m_categoryChip->sizeHint(),
            m_counter->sizeHint(),
            m_modeSlot->sizeHint(),
            m_hints->sizeHint(),
            QSize(m_displayCount, int(layoutDirection()))};
}

std::pair<int, int> TimerScreen::chipWidths(int room) const
{
    const int streak = m_streakChip->sizeHint().width();
    const int category = m_categoryChip->sizeHint().width();
    if (streak + category <= room)
        return {streak, category};
    // The category's name is cut short while it keeps half the row or more;
    // for less, the streak's words go first.
    if (room - streak >= room / 2)
        return {streak, room - streak};
    const int bareStreak = m_streakChip->squeezedWidth();
    if (bareStreak + m_categoryChip->squeezedWidth() <= room)
        return {bareStreak, std::min(category, room - bareStreak)};
    // Narrower than even that (the window's minimum size leaves more): both
    // are cut rather than cover the corner buttons.
    const int cut = std::clamp(room / 2, 0, bareStreak);
    return {cut, std::max(0, room - cut)};
}

void TimerScreen::relayout()
{
    m_laidOutFor = layoutInputs();
    const int w = width();
    const int h = height();
    const bool rtl = layoutDirection() == Qt::RightToLeft;

    // 1. Dial column: 60 above and below; 20, dial, 30, counter. The
    // counter's glow room is part of the 30 px gap.
    const int d = dialSide(h);
    const QSize counter = m_counter->sizeHint();
    const int gapToCounter = 30 - PomodoroCounter::glowRoom;
    const int column = 60 + 20 + d + gapToCounter + counter.height() + 60;
    m_dialScroll->setGeometry(rect());
    const int viewH = m_dialScroll->viewport()->height();
    const int viewW = m_dialScroll->viewport()->width();
    m_dialColumn->resize(viewW, std::max(column, viewH));
    const int top = std::max(0, (m_dialColumn->height() - column) / 2);
    m_dial->setGeometry((viewW - d) / 2, top + 60 + 20, d, d);
    m_ring->setSize(d);
    m_face->setSize(d);
    m_ring->move(0, 0);
    // The face sits a little low in the head, under the ears.
    m_face->move(0, qRound(0.05 * d));
    m_counter->setGeometry((viewW - counter.width()) / 2, top + 60 + 20 + d + gapToCounter, counter.width(),
                           counter.height());

    // 3, 4. Corner buttons; each row reads in the text direction.
    const auto placeRow = [&](QList<IconButton *> row, int left) {
        row.removeIf([](IconButton *b) { return b->isHidden(); });
        if (rtl)
            std::reverse(row.begin(), row.end());
        for (IconButton *b : row) {
            b->move(left, kEdge);
            left += 40 + kGap;
        }
    };
    placeRow({m_closeButton, m_achievementsButton}, kEdge);
    QList<IconButton *> right{m_displayButton, m_fullscreenButton, m_settingsButton};
    const int shown = int(std::count_if(right.begin(), right.end(), [](IconButton *b) { return !b->isHidden(); }));
    const int rightRow = w - kEdge - shown * 40 - (shown - 1) * kGap;
    placeRow(right, rightRow);

    // 2. Chips, centred 20 below the top, in the room between the corner
    // buttons; the row follows the text direction.
    const int roomLeft = kEdge + 2 * 40 + kGap + kGap;
    const int room = std::max(0, rightRow - kGap - roomLeft);
    const auto [streakW, categoryW] = chipWidths(room - kGap);
    const QSize streak(streakW, m_streakChip->sizeHint().height());
    const QSize category(categoryW, m_categoryChip->sizeHint().height());
    const int chipsH = std::max(streak.height(), category.height());
    const int chipsW = streak.width() + kGap + category.width();
    // Centred on the window where the room allows, else pushed aside.
    const int chipsX = std::clamp((w - chipsW) / 2, roomLeft, std::max(roomLeft, roomLeft + room - chipsW));
    m_chips->setGeometry(chipsX, kEdge, chipsW, chipsH);
    const int first = 0, second = streak.width() + kGap;
    m_streakChip->setGeometry(rtl ? chipsW - streak.width() : first, (chipsH - streak.height()) / 2, streak.width(),
                              streak.height());
    m_categoryChip->setGeometry(rtl ? 0 : second, (chipsH - category.height()) / 2, category.width(),
                                category.height());

    // 5. Bottom area: at most a quarter of the height, anchored to the
    // bottom; what does not fit is cut off at the top.
    const int slotH = m_modeSlot->sizeHint().height();
    const int hintH = m_hints->sizeHint().height();
    const int content = slotH + 12 + hintH;
    const int areaH = std::min(content, h / 4);
    m_bottom->setGeometry(0, h - kEdge - areaH, w, areaH);
    const int y0 = areaH - content;
    m_modeSlot->setGeometry(0, y0, w, slotH);
    m_modeSlot->relayout();
    m_hints->setGeometry(0, y0 + slotH + 12, w, hintH);
    // The layers were created bottom to top, so they already stack in order.
    orderTabStops();
}

void TimerScreen::orderTabStops()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QList<QWidget *> top{m_closeButton,   m_achievementsButton, m_streakChip,
                         m_categoryChip,  m_displayButton,      m_fullscreenButton, m_settingsButton};
    const auto centreX = [this](QWidget *w) { return w->mapTo(this, w->rect().center()).x(); };
    std::stable_sort(top.begin(), top.end(),
                     [&](QWidget *a, QWidget *b) { return rtl ? centreX(a) > centreX(b) : centreX(a) < centreX(b); });
    QList<QWidget *> chain = top + m_soundSlot->focusOrder();
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}
