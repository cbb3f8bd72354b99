#pragma once

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QPushButton;
class QVBoxLayout;

// The frame shared by the small sheets: a fixed width, 20 points of margin,
// a bold title first and a row of buttons last ("Annuler" then the default
// button, on the right).
namespace sheetlayout {

// Makes the dialog window-modal with that title and width, and returns its
// column (the title already in it), whose items are `spacing` apart.
QVBoxLayout* preparer(QDialog* sheet, const QString& titre, int largeur, int spacing);

struct Boutons
{
    QPushButton* annuler = nullptr;
    QPushButton* valider = nullptr;
};

// "Annuler" rejects the sheet (as Escape does); the other one is the default
// button, which Return presses while it is enabled. Its action is the caller's.
Boutons ajouterBoutons(QDialog* sheet, QVBoxLayout* column, const QString& titreValider);

// Ends the sheet on its default button: when the form gave a name, hands it
// to the caller's action, then closes the sheet as accepted; otherwise the
// sheet stays open.
void terminer(QDialog* sheet, const std::optional<QString>& nom, const std::function<void(const QString&)>& action);

} // namespace sheetlayout
