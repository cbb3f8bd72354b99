#pragma once

#include "model/RenameSourceForm.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The sheet that renames a booking source: it checks the new name and hands
// it, trimmed, to onRename, which renames the source and the stays; it stores
// nothing itself. Window-modal: open() it over the window that asks.
class RenameSourceSheet : public QDialog
{
    Q_OBJECT
public:
    RenameSourceSheet(const QString& oldName, std::function<void(const QString&)> onRename, QWidget* parent = nullptr);

    const RenameSourceForm& form() const { return m_form; }

    QLineEdit* nameField() const { return m_nom; }
    QLabel* message() const { return m_message; }
    QPushButton* renameButton() const { return m_renommer; }
    QPushButton* cancelButton() const { return m_annuler; }

private:
    void renommer();
    void rafraichir();

    RenameSourceForm m_form;
    std::function<void(const QString&)> m_onRename;

    QLineEdit* m_nom = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_annuler = nullptr;
    QPushButton* m_renommer = nullptr;
};
