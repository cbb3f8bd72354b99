/*
 * Passes each edit of the name to m_form, then shows what the form answers: a message, its colour
 * and whether renaming is possible. The button hands the form's result and onRename to
 * sheetlayout.
 */
#include "ui/RenameSourceSheet.h"

#include "ui/SheetLayout.h"
#include "ui/TextStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RenameSourceSheet::RenameSourceSheet(const QString& oldName, std::function<void(const QString&)> onRename,
                                     QWidget* parent)
    : QDialog(parent), m_form(oldName), m_onRename(std::move(onRename))
{
    QVBoxLayout* column = sheetlayout::preparer(this, QStringLiteral("Renommer la source"), 380, 16);
    QWidget* content = column->parentWidget();

    // The old name is set before textChanged is connected, so it does not reach the form this way;
    // the form received it in its own constructor.
    m_nom = new QLineEdit(oldName, content);
    m_nom->setPlaceholderText(QStringLiteral("Nom"));
    column->addWidget(m_nom);
    m_message = textstyle::label(QString(), 11, QFont::Normal, textstyle::secondaire(), content);
    m_message->setWordWrap(true);
    column->addWidget(m_message);

    const sheetlayout::Boutons boutons = sheetlayout::ajouterBoutons(this, column, QStringLiteral("Renommer"));
    m_annuler = boutons.annuler;
    m_renommer = boutons.valider;

    connect(m_nom, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.name = text;
        rafraichir();
    });
    connect(m_renommer, &QPushButton::clicked, this, &RenameSourceSheet::renommer);

    // With the whole name selected, typing replaces it at once.
    m_nom->selectAll();
    m_nom->setFocus();
    rafraichir();
}

void RenameSourceSheet::rafraichir()
{
    m_message->setText(m_form.message());
    // The neutral colour is set again too, or the label would stay red once an error is corrected.
    textstyle::colorer(m_message, m_form.messageEstErreur() ? textstyle::rouge() : textstyle::secondaire());
    m_renommer->setEnabled(m_form.peutRenommer());
}

void RenameSourceSheet::renommer()
{
    sheetlayout::terminer(this, m_form.renommer(), m_onRename);
}
