/*
 * Lays out a band in the page's background colour holding a tinted, rounded frame with a symbol, a
 * message that takes the spare width and a button. The message has no text until setNom() is
 * called, so the owner calls it before showing the banner. A click changes no filter here: it is
 * passed on as afficherTousDemande(), for the owner to act on.
 */
#include "app/BanniereFiltre.h"

#include "model/Palette.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/FormattedLabel.h"
#include "ui/Symbols.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// The row itself, on its tinted rounded rectangle.
class CadreBanniere : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        // Half a pixel in on each side puts the 1-pixel outline on whole pixels and keeps it from
        // being cut at the edges.
        forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(forme, colors::toQColor(Palette::coral(), 0.12));
        painter.setPen(QPen(colors::toQColor(Palette::coral(), 0.45), 1));
        painter.drawPath(forme);
    }
};

QString feuilleBouton()
{
    const QColor coral = colors::toQColor(Palette::coral());
    const QColor fonce = coral.darker(115);
    return QStringLiteral("QPushButton { background-color: %1; color: white; border: none; border-radius: 5px;"
                          " padding: 3px 10px; }"
                          "QPushButton:pressed { background-color: %2; }")
        .arg(coral.name(), fonce.name());
}

} // namespace

BanniereFiltre::BanniereFiltre(QWidget* parent) : QWidget(parent)
{
    colors::peindreFond(*this, colors::pageBackground());

    auto* exterieur = new QHBoxLayout(this);
    exterieur->setContentsMargins(24, 14, 24, 0);
    auto* cadre = new CadreBanniere(this);
    exterieur->addWidget(cadre);

    auto* rangee = new QHBoxLayout(cadre);
    rangee->setContentsMargins(14, 10, 14, 10);
    rangee->setSpacing(10);

    auto* symbole = new QLabel(cadre);
    symbole->setPixmap(symbols::image(QStringLiteral("line.3.horizontal.decrease.circle.fill"), 16,
                                      colors::toQColor(Palette::coral()), devicePixelRatioF()));
    symbole->setFixedSize(16, 16);
    rangee->addWidget(symbole, 0, Qt::AlignVCenter);

    m_message = new FormattedLabel(cadre);
    m_message->setFont(fonts::systeme(13));
    textstyle::colorer(m_message, textstyle::primaire());
    rangee->addWidget(m_message, 1, Qt::AlignVCenter);

    // The selector card in ContenuAide.cpp quotes this caption, so both change together.
    m_bouton = new QPushButton(QStringLiteral("Afficher tous les hébergements"), cadre);
    m_bouton->setFont(fonts::systeme(11, QFont::Medium));
    m_bouton->setStyleSheet(feuilleBouton());
    m_bouton->setCursor(Qt::ArrowCursor);
    rangee->addWidget(m_bouton, 0, Qt::AlignVCenter);
    connect(m_bouton, &QPushButton::clicked, this, &BanniereFiltre::afficherTousDemande);
}

void BanniereFiltre::setNom(const QString& nom)
{
    const QString avant = QStringLiteral("Aucune réservation pour ");
    // The range is a start and a length in the QString: the fixed part counts 24 characters with
    // its last space, so "Le Gîte" gives {24, 7}. Taking both from the sizes keeps the range right
    // if the wording before the name changes.
    m_message->setText(avant + nom + QStringLiteral(" : la page est filtrée sur cet hébergement."),
                       {{int(avant.size()), int(nom.size())}});
}
