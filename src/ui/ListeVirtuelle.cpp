/*
 * Strips a list view down to the surface its delegate paints, then gives it an event filter that
 * drops window activation events while they could change no colour. The filter is a child of the
 * list, so it is deleted with it.
 */
#include "ui/ListeVirtuelle.h"

#include "ui/BarreDefilementFine.h"

#include <QEvent>
#include <QListView>

namespace listevirtuelle {

namespace {

class ActivationSansEffet : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::WindowActivate && evenement->type() != QEvent::WindowDeactivate)
            return false;
        // The cast is unchecked: configurer installs this filter on a QListView and on nothing
        // else.
        auto* liste = static_cast<QListView*>(objet);
        // Returning true keeps the event from the list; palettes that differ between the two
        // groups return false and let it through.
        return liste->palette().isEqual(QPalette::Active, QPalette::Inactive);
    }
};

} // namespace

void configurer(QListView& liste)
{
    liste.setFrameShape(QFrame::NoFrame);
    liste.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste.setSelectionMode(QAbstractItemView::NoSelection);
    liste.setFocusPolicy(Qt::NoFocus);
    liste.setMouseTracking(true);
    liste.setAutoFillBackground(false);
    liste.viewport()->setAutoFillBackground(false);
    liste.setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    barredefilementfine::appliquer(liste);
    liste.installEventFilter(new ActivationSansEffet(&liste));
}

} // namespace listevirtuelle
