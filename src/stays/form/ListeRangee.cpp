/*
 * Keeps the ordered list of items behind the form's row layouts and meets the bookkeeping QLayout
 * requires, leaving the placement to subclasses.
 */
#include "stays/form/ListeRangee.h"

ListeRangee::ListeRangee(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

ListeRangee::~ListeRangee()
{
    // The layout owns its items, but not the widgets they wrap, which belong to their parent
    // widget.
    qDeleteAll(m_items);
}

void ListeRangee::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* ListeRangee::itemAt(int index) const
{
    // Gives null outside the list, which is how Qt's loops over a layout find its end.
    return m_items.value(index);
}

QLayoutItem* ListeRangee::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    // The caller now owns the item.
    return item;
}

int ListeRangee::count() const
{
    return int(m_items.size());
}

QList<QLayoutItem*> ListeRangee::presents() const
{
    QList<QLayoutItem*> liste;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            liste.append(item);
    }
    return liste;
}

QSize ListeRangee::minimumSize() const
{
    // No width or height of its own beyond the margins: the items get their
    // share whatever their own minimum.
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}
