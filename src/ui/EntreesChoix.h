#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>

class QComboBox;

// An entry of a picker's list: a text and the value it stands for, or a
// divider between two groups of entries.
struct EntreeChoix
{
    QString texte;
    QVariant valeur;
    bool separateur = false;
    friend bool operator==(const EntreeChoix&, const EntreeChoix&) = default;
};

// The entries as a combo box's list reads them, each row the entry of that
// index: the roles and flags its own items would carry (a divider is an
// empty row described as "separator", neither enabled nor selectable). No
// item per entry is made: a list kept elsewhere (a directory of every guest)
// is handed over as it is.
//     auto* modele = new ModeleEntrees(combo);
//     combo->setModel(modele);
//     modele->remplacer(entrees);
class ModeleEntrees : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void remplacer(const QList<EntreeChoix>& entrees);
    const QList<EntreeChoix>& entrees() const { return m_entrees; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<EntreeChoix> m_entrees;
};

namespace entreeschoix {

// Whether the box's popup list is made yet: Qt makes it when first needed,
// as a frame among the box's own children. A box whose list is not made
// need not hand it a new font (made later, the list inherits it).
bool listeFaite(const QComboBox& boite);

} // namespace entreeschoix
