/*
 * Paints the tinted frame of a warning and places a symbol beside an empty column, which the
 * caller fills.
 */
#include "stays/form/EncadreAvertissement.h"

#include "stays/form/CouleursFormulaire.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

QLabel* labelSymbole(const QString& nom, const QColor& couleur, double taille, QWidget* parent)
{
    auto* l = new QLabel(parent);
    // The pixel ratio is read once from the parent, or taken as 1 without one; the pixmap is not
    // redrawn if the ratio changes later.
    l->setPixmap(symbols::image(nom, taille, couleur, parent ? parent->devicePixelRatioF() : 1.0));
    // Rounded up so that a fractional size still fits: 12.5 gives a 13 pixel square.
    l->setFixedSize(int(std::ceil(taille)), int(std::ceil(taille)));
    return l;
}

EncadreAvertissement::EncadreAvertissement(QWidget* parent) : QWidget(parent)
{
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(8, 8, 8, 8);
    ligne->setSpacing(6);
    ligne->addWidget(
        labelSymbole(QStringLiteral("exclamationmark.triangle.fill"), couleursformulaire::corail(), 12, this), 0,
        Qt::AlignTop);
    m_textes = new QVBoxLayout();
    m_textes->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the texts all the width the symbol leaves.
    ligne->addLayout(m_textes, 1);
}

void EncadreAvertissement::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()), 6, 6);
    p.fillPath(forme, couleursformulaire::corail(0.1));
}
