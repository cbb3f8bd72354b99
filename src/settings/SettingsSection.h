#pragma once

#include "ui/CadreCarte.h"

class QLabel;
class QVBoxLayout;

// The card of a section of the settings page: a band tinted in coral with the
// symbol and the title, a divider, then the section's content on white.
class SettingsSection : public CadreCarte
{
    Q_OBJECT
public:
    SettingsSection(const QString& titre, const QString& symbole, QWidget* parent = nullptr);

    QLabel* titre() const { return m_titre; }
    // Where the section puts its content.
    QVBoxLayout* contenu() const { return m_contenu; }
    // The widget of that layout: what goes in it is best made there, moving
    // a widget to another parent costing more than making it.
    QWidget* corps() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_bande = nullptr;
    QLabel* m_titre = nullptr;
    QVBoxLayout* m_contenu = nullptr;
};

namespace settingssection {

// The texts of the page: plain text in the palette's dark grey, wrapping.
QLabel* texteGris(const QString& texte, double taille, QWidget* parent);
QColor grisFonce();
QColor corail();
// A thin line between rows.
QWidget* separateur(QWidget* parent);
// Empties a column of rows that are built again.
void viderLignes(QVBoxLayout* lignes);

} // namespace settingssection
