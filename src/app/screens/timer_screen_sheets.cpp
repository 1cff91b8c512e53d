// The sheets the screen opens from its chips and the gear button.
#include "screens/timer_screen.h"

void TimerScreen::openSettings()
{
}

void TimerScreen::openStatistics()
{
}

void TimerScreen::openCategoryPicker()
{
}
