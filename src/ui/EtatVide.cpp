/*
 * Stacks a symbol, a title and a sentence in a column held in the middle by a stretch at each end.
 * Later changes rely on that order: the button goes in before the last stretch, and placerEnHaut()
 * acts on the first.
 */
#include "ui/EtatVide.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EtatVide::EtatVide(const QString& symbole, const QString& titre, const QString& texte, QWidget* parent)
    : QWidget(parent)
{
    auto* pile = new QVBoxLayout(this);
    m_pile = pile;
    pile->setSpacing(12);
    pile->addStretch(1);
    m_symbole = new QLabel(this);
    // The label must exist by now, as setSymbole() writes to it directly.
    setSymbole(symbole, 48, colors::toQColor(Palette::coral(), 0.3));
    pile->addWidget(m_symbole, 0, Qt::AlignHCenter);
    m_titre = textstyle::label(titre, 16, QFont::Medium, textstyle::secondaire(), this);
    pile->addWidget(m_titre, 0, Qt::AlignHCenter);
    QColor pale = textstyle::secondaire();
    pale.setAlphaF(pale.alphaF() * 0.7f);
    m_texte = textstyle::label(texte, 13, QFont::Normal, pale, this);
    pile->addWidget(m_texte, 0, Qt::AlignHCenter);
    pile->addStretch(1);
}

void EtatVide::setSymbole(const QString& nom, double taille, const QColor& couleur)
{
    m_symbole->setPixmap(symbols::image(nom, taille, couleur, devicePixelRatioF()));
}

QPushButton* EtatVide::ajouterBouton(const QString& texte)
{
    if (!m_bouton) {
        m_bouton = new QPushButton(this);
        m_bouton->setCursor(Qt::PointingHandCursor);
        // Before the stretch that keeps the column in the middle.
        m_pile->insertWidget(m_pile->count() - 1, m_bouton, 0, Qt::AlignHCenter);
    }
    m_bouton->setText(texte);
    return m_bouton;
}

void EtatVide::placerEnHaut(int marge)
{
    // The first item is the stretch over the column.
    m_pile->setStretch(0, 0);
    // With the top stretch at 0, the last one takes the spare height and the column stays up.
    m_pile->setContentsMargins(0, marge, 0, marge);
}
