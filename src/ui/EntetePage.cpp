#include "ui/EntetePage.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

QHBoxLayout* titreEntetePage(const QString& titre, QLabel*& libelle, QWidget* parent)
{
    auto* rangee = new QHBoxLayout();
    rangee->setSpacing(8);
    QLabel* nom = textstyle::label(titre, 21, QFont::Bold, textstyle::primaire(), parent);
    nom->setFont(fonts::affichage(21, QFont::Bold));
    QLabel* tiret = textstyle::label(QStringLiteral("—"), 18, QFont::Normal, textstyle::secondaire(), parent);
    libelle = textstyle::label(QString(), 21, QFont::Bold, colors::toQColor(Palette::coral()), parent);
    libelle->setFont(fonts::affichage(21, QFont::Bold));
    // The display font draws the accents of capitals above its ascent.
    nom->setContentsMargins(0, 4, 0, 0);
    libelle->setContentsMargins(0, 4, 0, 0);
    // The three texts share their baseline: the dash, smaller, sits higher by
    // the difference of the descents.
    const int ecart = QFontMetrics(nom->font()).descent() - QFontMetrics(tiret->font()).descent();
    tiret->setContentsMargins(0, 0, 0, qMax(0, ecart));
    rangee->addWidget(nom, 0, Qt::AlignBottom);
    rangee->addWidget(tiret, 0, Qt::AlignBottom);
    rangee->addWidget(libelle, 0, Qt::AlignBottom);
    return rangee;
}
