#pragma once

#include "accommodations/NewGiteForm.h"

#include <QDialog>

#include <functional>

class ColorPickerRow;
class QLabel;
class QLineEdit;
class QPushButton;

// The sheet "Nouvel hébergement": a name not yet taken and a colour. "Créer"
// (or Return, while the name is acceptable) hands the trimmed name and the
// colour key to onCreate and closes; "Annuler" and Escape close.
// Window-modal: open() it over the page.
class NewGiteSheet : public QDialog
{
    Q_OBJECT
public:
    NewGiteSheet(QStringList nomsExistants, std::function<void(const QString&, const QString&)> onCreate,
                 QWidget* parent = nullptr);

    const NewGiteForm& form() const { return m_form; }
    QLineEdit* champNom() const { return m_nom; }
    QLabel* messageNomPris() const { return m_nomPris; }
    ColorPickerRow* couleurs() const { return m_couleurs; }
    QPushButton* boutonCreer() const { return m_creer; }
    QPushButton* boutonAnnuler() const { return m_annuler; }

    void creerHebergement();

private:
    void rafraichir();

    NewGiteForm m_form;
    std::function<void(const QString&, const QString&)> m_onCreate;
    bool m_cree = false;
    QLineEdit* m_nom = nullptr;
    QLabel* m_nomPris = nullptr;
    ColorPickerRow* m_couleurs = nullptr;
    QPushButton* m_creer = nullptr;
    QPushButton* m_annuler = nullptr;
};
