#pragma once

#include "stays/form/ListeRangee.h"

#include <QList>

// A row of items at their ideal sizes, `espacement` apart, that goes on to
// the next line (`interligne` below) for an item that would not fit: the
// check boxes of the price mode keep their labels whole on one line each
// when their column is narrow.
class RangeeRetour : public ListeRangee
{
public:
    RangeeRetour(int espacement, int interligne, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in that width (when asked) and returns the height used.
    int disposer(const QRect& zone, bool placer) const;

    int m_espacement;
    int m_interligne;
};
