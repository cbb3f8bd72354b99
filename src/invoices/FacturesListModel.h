#pragma once

#include <QAbstractListModel>

class PageFactures;
struct FactureSaisonniere;

// The rows of the invoices list for a virtualised view: one per invoice the
// page keeps, in its order. Reset whenever the page changes; the rows read
// the page, they hold nothing of their own.
class FacturesListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit FacturesListModel(PageFactures& page, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    PageFactures& page() const { return m_page; }
    const FactureSaisonniere* facture(int ligne) const;

private:
    PageFactures& m_page;
};
