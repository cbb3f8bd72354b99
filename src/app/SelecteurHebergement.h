#pragma once

#include <QAbstractButton>

#include <functional>

class GiteSelection;
class QMenu;
class Settings;

// The accommodation selector at the top of the sidebar: "HÉBERGEMENT ACTIF"
// over the active accommodation's name; a click opens the menu of
// "Tous les hébergements" and every accommodation, the active choice
// carrying a check mark. Disabled and dimmed on the settings page.
class SelecteurHebergement : public QAbstractButton
{
    Q_OBJECT
public:
    static inline const QString kAideDesactive = QStringLiteral("Les paramètres s'appliquent à tous les hébergements.");

    // gites: every accommodation by sortOrder, read each time it is needed.
    SelecteurHebergement(GiteSelection& selection, std::function<QList<Settings*>()> gites, QWidget* parent = nullptr);

    // The name shown, nomGiteActif of the current selection and list.
    QString nomAffiche() const { return m_nom; }
    // Reads the selection and the list again.
    void actualiser();
    // Enabled on every page but the settings page.
    void setPageParametres(bool pageParametres);

    // The menu as it would open now (built anew each time).
    QMenu* construireMenu();

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ouvrirMenu();
    void ajusterHauteur();
    QStringList lignesNom(double largeur) const;
    double largeurTexte(double largeurTotale) const;

    GiteSelection& m_selection;
    std::function<QList<Settings*>()> m_gites;
    QString m_nom;
    QMenu* m_menu = nullptr;
};
