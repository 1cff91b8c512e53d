#pragma once

// Roles, names, states and values for assistive technology (a screen reader
// through AT-SPI) where Qt's own interfaces cannot know them: the painted
// face as one progress element with the nose's actions, the ring left out,
// sheets and dialogs as dialogs named by their title, choice lists, the
// volume slider, toasts and the update notice as alerts, and the screen's
// chips. Installed once per process; later calls do nothing.
void installAccessibleInterfaces();
