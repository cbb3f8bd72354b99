/*
 * Assembles a dialog from the outside in: preparer nests a fixed-width content widget in the
 * layout that sizes the dialog, and returns the inner column. The caller fills that column before
 * ajouterBoutons appends its row, since the order of calls is the order on screen. The validating
 * button is left unconnected here; its handler can end with terminer.
 */
#include "ui/SheetLayout.h"

#include "ui/TextStyle.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sheetlayout {

QVBoxLayout* preparer(QDialog* sheet, const QString& titre, int largeur, int spacing)
{
    sheet->setWindowTitle(titre);
    sheet->setWindowModality(Qt::WindowModal);
    // The sheet keeps its width and takes the height of its content, which
    // changes as messages come and go and explanations wrap.
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* content = new QWidget(sheet);
    content->setFixedWidth(largeur);
    outer->addWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(spacing);
    column->addWidget(textstyle::label(titre, 15, QFont::Bold, textstyle::primaire(), content));
    return column;
}

Boutons ajouterBoutons(QDialog* sheet, QVBoxLayout* column, const QString& titreValider)
{
    Boutons b;
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    row->addStretch(1);
    b.annuler = new QPushButton(QStringLiteral("Annuler"), sheet);
    // An auto-default button takes over Return when it has the focus; with this off on both,
    // Return stays with valider.
    b.annuler->setAutoDefault(false);
    QObject::connect(b.annuler, &QPushButton::clicked, sheet, &QDialog::reject);
    row->addWidget(b.annuler);
    b.valider = new QPushButton(titreValider, sheet);
    b.valider->setAutoDefault(false);
    b.valider->setDefault(true);
    row->addWidget(b.valider);
    column->addLayout(row);
    return b;
}

void terminer(QDialog* sheet, const std::optional<QString>& nom, const std::function<void(const QString&)>& action)
{
    // Only an absent name keeps the sheet open: an empty string still reaches the action.
    if (!nom)
        return;
    // Calling an empty std::function throws, hence the test. The action runs before the sheet
    // closes.
    if (action)
        action(*nom);
    sheet->accept();
}

} // namespace sheetlayout
