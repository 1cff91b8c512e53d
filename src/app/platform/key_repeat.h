#pragma once

// Asks the windowing system to report a held key as one press, its repeats
// as further presses with no releases in between, and one release at the
// end (XKB's detectable auto-repeat on X11), so a repeat can never look like
// a fresh press. Returns whether the system was asked; elsewhere it is a no-op.
bool requestDetectableKeyRepeat();
