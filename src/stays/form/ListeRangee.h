#pragma once

#include <QLayout>
#include <QList>

// What the form's own row layouts share: their items in the order added,
// without margins, a hidden widget counting as no item at all. Each row
// places its items its own way.
class ListeRangee : public QLayout
{
public:
    explicit ListeRangee(QWidget* parent = nullptr);
    ~ListeRangee() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    // Rows take the width offered and their height follows it.
    bool hasHeightForWidth() const override { return true; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize minimumSize() const override;

protected:
    // The items that take part: those of widgets not hidden.
    QList<QLayoutItem*> presents() const;

private:
    QList<QLayoutItem*> m_items;
};
