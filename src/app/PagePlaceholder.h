#pragma once

#include <QWidget>

// The page of an entry whose own page is not there yet: the light page
// background with the entry's title.
class PagePlaceholder : public QWidget
{
    Q_OBJECT
public:
    explicit PagePlaceholder(const QString& title, QWidget* parent = nullptr);
    QString title() const { return m_title; }

private:
    QString m_title;
};
