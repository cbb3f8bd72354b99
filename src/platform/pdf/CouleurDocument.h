#pragma once

#include <QColor>

// The accent of the printed documents (titles, headers, rules): a coral
// lighter than the interface's, the same in every PDF.
namespace couleurdocument {

// (0.922, 0.553, 0.396) at that opacity.
inline QColor accent(double alpha = 1)
{
    QColor c = QColor::fromRgbF(0.922f, 0.553f, 0.396f);
    c.setAlphaF(float(alpha));
    return c;
}

} // namespace couleurdocument
