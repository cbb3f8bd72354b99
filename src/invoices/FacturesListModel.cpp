/*
 * Serves the invoices the page keeps as list rows, through one bounds check in facture() that
 * data() and the row actions of the view share.
 */
#include "invoices/FacturesListModel.h"

#include "invoices/LigneFacture.h"
#include "invoices/PageFactures.h"

FacturesListModel::FacturesListModel(PageFactures& page, QObject* parent) : QAbstractListModel(parent), m_page(page)
{
    // The reset is unconditional: selection and scroll position are the view's to restore.
    connect(&m_page, &PageFactures::changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int FacturesListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_page.nombreLignes());
}

const FactureSaisonniere* FacturesListModel::facture(int ligne) const
{
    // Points into the page's own data, so use it before the page changes; row -1 gives null.
    return ligne >= 0 && ligne < m_page.nombreLignes() ? &m_page.ligne(ligne) : nullptr;
}

QVariant FacturesListModel::data(const QModelIndex& index, int role) const
{
    const FactureSaisonniere* f = facture(index.row());
    if (!f || !index.isValid())
        return {};
    // Read by accessibility and tests; the delegate draws the rest.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return lignefacture::texteNumero(*f);
    return {};
}

Qt::ItemFlags FacturesListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
