/*
 * Draws and measures controls through the style of a hidden host widget, one for each pair of
 * class name and sheet. hote() finds or builds the host, and the controls keep a plain pointer to
 * it without owning it. The hosts are freed by a routine that Qt runs as the application object is
 * destroyed.
 */
#include "ui/FeuillePartagee.h"

#include "ui/MesureBouton.h"

#include <QCoreApplication>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <utility>

namespace {

using Hotes = QHash<std::pair<QByteArray, QString>, QWidget*>;

Hotes*& hotes()
{
    static Hotes* h = nullptr;
    return h;
}

// Before the application object goes, with its style.
void liberer()
{
    // The table is emptied from view before its hosts are deleted.
    if (Hotes* h = std::exchange(hotes(), nullptr)) {
        qDeleteAll(*h);
        delete h;
    }
}

} // namespace

namespace feuillepartagee {

QWidget* hote(const char* classe, const QString& feuille, QWidget* (*fabrique)())
{
    if (!hotes()) {
        hotes() = new Hotes;
        qAddPostRoutine(liberer);
    }
    // `fabrique` is not part of the key, so one class name must go with one kind of widget, or a
    // caller gets a host of another kind.
    const std::pair<QByteArray, QString> cle{QByteArray(classe), feuille};
    if (QWidget* h = hotes()->value(cle))
        return h;
    QWidget* h = fabrique();
    h->setStyleSheet(feuille);
    // Qt polishes a widget when it is first shown; the host is not shown here, so it is asked for.
    h->ensurePolished();
    hotes()->insert(cle, h);
    return h;
}

void peindreFond(QWidget& widget, const QWidget& hote)
{
    QPainter peintre(&widget);
    QStyleOption option;
    // The rectangle and state come from the widget drawn; the host only lends its rules.
    option.initFrom(&widget);
    hote.style()->drawPrimitive(QStyle::PE_Widget, &option, &peintre, &hote);
}

} // namespace feuillepartagee

BoutonFeuille::BoutonFeuille(QWidget* parent) : QPushButton(parent)
{}

void BoutonFeuille::setFeuille(const QString& feuille)
{
    QWidget* h = feuillepartagee::hote("QPushButton", feuille, [] { return static_cast<QWidget*>(new QPushButton); });
    if (h == m_hote)
        return;
    m_hote = h;
    updateGeometry();
    update();
}

// As QPushButton measures itself, with the sheet's style.
QSize BoutonFeuille::sizeHint() const
{
    if (!m_hote)
        return QPushButton::sizeHint();
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize contenu = mesurebouton::contenu(*this, option);
    int w = contenu.width();
    const int h = contenu.height();
    option.rect.setSize(QSize(w, h));
    // A button with a menu needs extra width for its arrow.
    if (menu())
        w += m_hote->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, m_hote);
    return m_hote->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(w, h), m_hote);
}

QSize BoutonFeuille::minimumSizeHint() const
{
    return sizeHint();
}

void BoutonFeuille::paintEvent(QPaintEvent* event)
{
    if (!m_hote) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter peintre(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    m_hote->style()->drawControl(QStyle::CE_PushButton, &option, &peintre, m_hote);
}

CadreFeuille::CadreFeuille(const QWidget* hote, QWidget* parent) : QFrame(parent), m_hote(hote)
{}

void CadreFeuille::paintEvent(QPaintEvent* event)
{
    // The background goes first so the frame is drawn over it. The host is used unchecked: it must
    // not be null and must outlive the frame.
    feuillepartagee::peindreFond(*this, *m_hote);
    QFrame::paintEvent(event);
}
