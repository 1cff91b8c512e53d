/*
 * Writes a PCM WAVE file in one pass: a 44-byte header, then one sine sample per frame, written to
 * both channels. The frequency is rounded to whole cycles so the sample after the last would equal
 * the first.
 */
#include "support/wav_file.h"

#include <QDataStream>
#include <QFile>
#include <cmath>

bool writeSineWav(const QString &path, double seconds, int rate, double frequency, double amplitude)
{
    const qint64 frames = qint64(std::llround(seconds * rate));
    const double cycles = std::round(frequency * frames / rate); // whole cycles per file
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    // Each frame takes four bytes: two channels of two bytes each.
    const quint32 dataBytes = quint32(frames * 4);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after its first eight bytes: 36 header bytes plus the data.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(rate) << quint32(rate * 4) << quint16(4) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    // At 1 s, 44100 Hz and 441 Hz, step is 2π·441/44100, so frame 44100 would return to phase
    // zero.
    const double step = 2 * M_PI * cycles / double(frames);
    for (qint64 i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(amplitude * 32767 * std::sin(step * double(i))));
        out << v << v;
    }
    return out.status() == QDataStream::Ok && file.flush();
}
