#include "stays/form/RangeeProportionnelle.h"

#include "stays/form/HauteurElement.h"

#include <QWidget>

#include <algorithm>

RangéeProportionnelle::RangéeProportionnelle(QList<double> parts, double espacement, QWidget* parent)
    : ListeRangee(parent), m_parts(std::move(parts)), m_espacement(espacement)
{}

QList<double> RangéeProportionnelle::largeurs(qsizetype n, const QList<double>& parts, double largeur,
                                              double espacement)
{
    if (n < 1)
        return {};
    const QList<double> p = parts.size() == n ? parts : QList<double>(n, 1.0);
    double somme = 0;
    for (const double part : p)
        somme += part;
    const double disponible = std::max(largeur - espacement * double(n - 1), 0.0);
    const double diviseur = std::max(somme, 0.0001);
    QList<double> resultat;
    resultat.reserve(n);
    for (const double part : p)
        resultat.append(part * disponible / diviseur);
    return resultat;
}

int RangéeProportionnelle::hauteurContenu(double largeurContenu) const
{
    const auto trouvee = m_hauteurs.constFind(largeurContenu);
    if (trouvee != m_hauteurs.cend())
        return *trouvee;
    const int hauteur = hauteurContenuCalculee(largeurContenu);
    m_hauteurs.insert(largeurContenu, hauteur);
    return hauteur;
}

void RangéeProportionnelle::invalidate()
{
    m_hauteurs.clear();
    ListeRangee::invalidate();
}

int RangéeProportionnelle::hauteurContenuCalculee(double largeurContenu) const
{
    const QList<QLayoutItem*> items = presents();
    const QList<double> l = largeurs(items.size(), m_parts, largeurContenu, m_espacement);
    int hauteur = 0;
    double x = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int largeur = rangee::arrondi(x + l[i]) - rangee::arrondi(x);
        hauteur = std::max(hauteur, rangee::hauteurPour(items[i], largeur));
        x += l[i] + m_espacement;
    }
    return hauteur;
}

QSize RangéeProportionnelle::sizeHint() const
{
    const QMargins m = contentsMargins();
    return {kLargeurIdeale + m.left() + m.right(), hauteurContenu(kLargeurIdeale) + m.top() + m.bottom()};
}

int RangéeProportionnelle::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return hauteurContenu(width - m.left() - m.right()) + m.top() + m.bottom();
}

void RangéeProportionnelle::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect zone = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> items = presents();
    const QList<double> l = largeurs(items.size(), m_parts, zone.width(), m_espacement);
    double x = zone.left();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int gauche = rangee::arrondi(x);
        items[i]->setGeometry(QRect(gauche, zone.top(), rangee::arrondi(x + l[i]) - gauche, zone.height()));
        x += l[i] + m_espacement;
    }
}
