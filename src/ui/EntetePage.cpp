#include "ui/EntetePage.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextStyle.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The accommodation label of a header: whole when there is room, else cut
// with "…" at its end, so that it never runs into what follows it.
class LibelleElide : public QLabel
{
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override
    {
        const QSize entier = QLabel::minimumSizeHint();
        // Room for "…" and a little more, rounded up: elidedText gives nothing
        // at all below the width of the ellipsis.
        const QFontMetricsF fm(font());
        const QMargins m = contentsMargins();
        const int ellipse = int(std::ceil(fm.horizontalAdvance(QStringLiteral("…")))) + 2;
        return {std::min(entier.width(), ellipse + m.left() + m.right()), entier.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        p.setFont(font());
        const QRect zone = contentsRect();
        p.drawText(zone, int(alignment()) | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, zone.width()));
    }
};

} // namespace

QHBoxLayout* titreEntetePage(const QString& titre, QLabel*& libelle, QWidget* parent)
{
    auto* rangee = new QHBoxLayout();
    rangee->setSpacing(8);
    QLabel* nom = textstyle::label(titre, 21, QFont::Bold, textstyle::primaire(), parent);
    nom->setFont(fonts::affichage(21, QFont::Bold));
    QLabel* tiret = textstyle::label(QStringLiteral("—"), 18, QFont::Normal, textstyle::secondaire(), parent);
    libelle = new LibelleElide(parent);
    libelle->setTextFormat(Qt::PlainText);
    textstyle::colorer(libelle, colors::toQColor(Palette::coral()));
    libelle->setFont(fonts::affichage(21, QFont::Bold));
    libelle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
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

QHBoxLayout* ligneEntetePage(QHBoxLayout* titre, QWidget* commande)
{
    auto* ligne = new QHBoxLayout();
    ligne->setContentsMargins(28, 32, 28, 16);
    ligne->setSpacing(0);
    ligne->addLayout(titre);
    ligne->addStretch(1);
    if (commande)
        ligne->addWidget(commande, 0, Qt::AlignVCenter);
    return ligne;
}
