#pragma once

#include "model/NewSourceForm.h"

#include <QDialog>

#include <functional>

class ColorPickerRow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The sheet that adds a booking source: its name, colour and two flags, with a
// preview of the chip. It stores the new source itself, then hands its name to
// onCreated and closes. "Annuler" (and Escape) runs onCancel, then closes.
// Window-modal: open() it over the window that asks.
class NewSourceSheet : public QDialog
{
    Q_OBJECT
public:
    explicit NewSourceSheet(std::function<void(const QString&)> onCreated, std::function<void()> onCancel = {},
                            QWidget* parent = nullptr);

    const NewSourceForm& form() const { return m_form; }

    QLineEdit* nameField() const { return m_nom; }
    ColorPickerRow* colorPicker() const { return m_couleurs; }
    QCheckBox* versementBox() const { return m_versement; }
    QCheckBox* collecteBox() const { return m_collecte; }
    QLabel* duplicateMessage() const { return m_existeDeja; }
    QLabel* preview() const { return m_apercu; }
    QPushButton* addButton() const { return m_ajouter; }
    QPushButton* cancelButton() const { return m_annuler; }

    void reject() override;

private:
    void creer();
    void rafraichir();

    NewSourceForm m_form;
    std::function<void(const QString&)> m_onCreated;
    std::function<void()> m_onCancel;

    QLineEdit* m_nom = nullptr;
    QLabel* m_existeDeja = nullptr;
    ColorPickerRow* m_couleurs = nullptr;
    QCheckBox* m_versement = nullptr;
    QLabel* m_explicationVersement = nullptr;
    QCheckBox* m_collecte = nullptr;
    QLabel* m_explicationCollecte = nullptr;
    QLabel* m_apercu = nullptr;
    QPushButton* m_annuler = nullptr;
    QPushButton* m_ajouter = nullptr;
};
