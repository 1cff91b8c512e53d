#pragma once

#include <QLoggingCategory>

// "borrit.audio": the sound library and playback.
Q_DECLARE_LOGGING_CATEGORY(lcAudio)
