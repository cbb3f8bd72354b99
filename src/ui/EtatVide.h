#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// What a page shows when it has nothing to list: a symbol of 48 points in
// coral at 30 %, a title in the system font at 16 points, medium, and a
// sentence at 13 points, both in the secondary colour (the sentence at 70 %),
// 12 points apart, in the middle of the page's remaining height (or at a
// fixed distance under its top); optionally a bordered button under them.
//     auto* vide = new EtatVide(QStringLiteral("doc.text"), QStringLiteral("Aucune facture émise"), {}, this);
//     connect(vide->ajouterBouton(QStringLiteral("Créer la première facture")), &QPushButton::clicked, …);
class EtatVide : public QWidget
{
    Q_OBJECT
public:
    EtatVide(const QString& symbole, const QString& titre, const QString& texte, QWidget* parent = nullptr);

    QLabel* titre() const { return m_titre; }
    QLabel* texte() const { return m_texte; }
    QLabel* symbole() const { return m_symbole; }

    // Draws another symbol, or the same at another size or colour.
    void setSymbole(const QString& nom, double taille, const QColor& couleur);

    // Adds the button under the texts (once: a second call returns the same
    // button with the new text); the page connects its click.
    QPushButton* ajouterBouton(const QString& texte);
    QPushButton* bouton() const { return m_bouton; }

    // The column `marge` points under the top (and over the bottom when the
    // height is short), across the whole width, rather than in the middle.
    void placerEnHaut(int marge);

private:
    QVBoxLayout* m_pile = nullptr;
    QLabel* m_symbole = nullptr;
    QPushButton* m_bouton = nullptr;
    QLabel* m_titre = nullptr;
    QLabel* m_texte = nullptr;
};
