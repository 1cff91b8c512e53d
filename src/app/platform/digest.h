#pragma once

#include <QByteArray>
#include <QString>

// MD5 of the bytes as 32 lower-case hexadecimal digits.
QString md5Hex(const QByteArray &bytes);
