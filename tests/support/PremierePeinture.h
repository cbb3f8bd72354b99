#pragma once

#include <QApplication>
#include <QEvent>

#include <functional>
#include <utility>

// Calls back once, when the first widget of the application is about to
// paint, from the moment it is made until its end.
class PremierePeinture : public QObject
{
public:
    explicit PremierePeinture(std::function<void()> rappel) : m_rappel(std::move(rappel))
    {
        qApp->installEventFilter(this);
    }
    ~PremierePeinture() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && objet->isWidgetType() && m_rappel)
            std::exchange(m_rappel, nullptr)();
        return QObject::eventFilter(objet, event);
    }

private:
    std::function<void()> m_rappel;
};
