#pragma once

#include <QString>

// Writes a 16-bit stereo WAV of a sine with a whole number of cycles, so it
// loops without a seam; false when the file cannot be written.
bool writeSineWav(const QString &path, double seconds, int rate = 44100, double frequency = 441.0,
                  double amplitude = 0.5);
