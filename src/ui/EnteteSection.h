#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

class QPainter;

// How a section title looks. The presets are the three the pages use; a
// page may start from one and change a field.
struct StyleEnteteSection
{
    // The title, bold, in the system font; an invalid colour is the primary one.
    double taille = 14;
    QColor couleurTitre;
    // Between the symbol and the title.
    int ecart = 6;
    // The line under the title, when the header has one (wrapped to the width).
    double tailleSousTitre = 11;
    QColor couleurSousTitre;
    int ecartSousTitre = 2;
    // Space around the texts, and the band painted behind them (none when invalid).
    QMargins marges;
    QColor fond;

    // The sections of the stays: symbol and title at 14 points, 6 apart,
    // the title in the primary colour.
    static StyleEnteteSection sejours();
    // The cards of the dashboard: the same, 8 apart, the title in grey 0.2.
    static StyleEnteteSection tableauDeBord();
    // A band across a list card: the title at 12 points in the secondary
    // colour, the line under it at 11 points in the secondary colour at 80 %,
    // 2 apart, 20 points of space left and right and 10 above and below, on
    // grey at 7 %.
    static StyleEnteteSection bandeau();
};

// The title of a section: a platform symbol (none when the name is empty)
// in the accent colour, then the title, vertically centred; optionally a
// line under the title. A widget for the pages that lay out their sections
// with widgets; taille() and peindre() for the lists that draw their rows.
//     new EnteteSection(QStringLiteral("À venir"), QStringLiteral("calendar.badge.clock"), coral,
//                       StyleEnteteSection::sejours(), this);
class EnteteSection : public QWidget
{
    Q_OBJECT
public:
    EnteteSection(const QString& titre, const QString& symbole, const QColor& couleurSymbole,
                  const StyleEnteteSection& style = StyleEnteteSection::sejours(), QWidget* parent = nullptr);

    QString titre() const { return m_titre; }
    QString symbole() const { return m_symbole; }
    QString sousTitre() const { return m_sousTitre; }
    const StyleEnteteSection& style() const { return m_style; }

    void setTitre(const QString& titre);
    void setSousTitre(const QString& sousTitre);

    // Width and height of the symbol and the title together (margins
    // included, no line under the title).
    static QSize taille(const QString& titre, const StyleEnteteSection& style = StyleEnteteSection::sejours());
    // Draws the symbol and the title at the leading edge of the rectangle
    // (inside the style's margins), vertically centred; returns the x just
    // after the title.
    static int peindre(QPainter& painter, const QRect& rect, const QString& titre, const QString& symbole,
                       const QColor& couleurSymbole, const StyleEnteteSection& style = StyleEnteteSection::sejours());

    // The same with the line under the title, wrapped to the rectangle's
    // width, and the style's band behind: for the lists that draw a band
    // header among their rows. hauteur() is its height at that width.
    static void peindreAvecSousTitre(QPainter& painter, const QRect& rect, const QString& titre,
                                     const QString& sousTitre, const QString& symbole, const QColor& couleurSymbole,
                                     const StyleEnteteSection& style);
    static int hauteur(int largeur, const QString& sousTitre, const QString& symbole, const StyleEnteteSection& style);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largeur) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int hauteurSousTitre(int largeur) const;

    QString m_titre;
    QString m_symbole;
    QColor m_couleurSymbole;
    StyleEnteteSection m_style;
    QString m_sousTitre;
};
