#include "ui/EtatVide.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

EtatVide::EtatVide(const QString& symbole, const QString& titre, const QString& texte, QWidget* parent)
    : QWidget(parent)
{
    auto* pile = new QVBoxLayout(this);
    pile->setSpacing(12);
    pile->addStretch(1);
    auto* image = new QLabel(this);
    image->setPixmap(symbols::image(symbole, 48, colors::toQColor(Palette::coral(), 0.3), devicePixelRatioF()));
    pile->addWidget(image, 0, Qt::AlignHCenter);
    m_titre = textstyle::label(titre, 16, QFont::Medium, textstyle::secondaire(), this);
    pile->addWidget(m_titre, 0, Qt::AlignHCenter);
    QColor pale = textstyle::secondaire();
    pale.setAlphaF(pale.alphaF() * 0.7f);
    m_texte = textstyle::label(texte, 13, QFont::Normal, pale, this);
    pile->addWidget(m_texte, 0, Qt::AlignHCenter);
    pile->addStretch(1);
}
