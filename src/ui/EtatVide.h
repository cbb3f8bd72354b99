#pragma once

#include <QWidget>

class QLabel;

// What a page shows when it has nothing to list: a symbol of 48 points in
// coral at 30 %, a title in the system font at 16 points, medium, and a
// sentence at 13 points, both in the secondary colour (the sentence at 70 %),
// 12 points apart, in the middle of the page's remaining height.
class EtatVide : public QWidget
{
    Q_OBJECT
public:
    EtatVide(const QString& symbole, const QString& titre, const QString& texte, QWidget* parent = nullptr);

    QLabel* titre() const { return m_titre; }
    QLabel* texte() const { return m_texte; }

private:
    QLabel* m_titre = nullptr;
    QLabel* m_texte = nullptr;
};
