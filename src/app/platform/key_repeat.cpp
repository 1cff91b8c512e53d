#include "platform/key_repeat.h"

#include "platform/windowing_system.h"
#include "platform/x11_window_system.h"

bool requestDetectableKeyRepeat()
{
    // Elsewhere (Wayland) the platform plug-in marks repeats itself.
    return isX11() && x11::requestDetectableKeyRepeat();
}
