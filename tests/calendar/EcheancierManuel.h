#pragma once

#include "calendar/Echeancier.h"

#include <QList>

#include <algorithm>

// A clock the test moves by hand: the delays run when it passes their time,
// in the order they fall due, without the test sleeping.
class EcheancierManuel : public Echeancier
{
public:
    class DelaiManuel : public Delai
    {
    public:
        explicit DelaiManuel(EcheancierManuel& e) : m_e(e) { m_e.m_delais.append(this); }
        ~DelaiManuel() override { m_e.m_delais.removeAll(this); }
        void demarrer(int delaiMs, std::function<void()> travail) override
        {
            m_echeance = m_e.m_maintenant.addMSecs(delaiMs);
            m_travail = std::move(travail);
        }
        void annuler() override { m_travail = nullptr; }
        bool enAttente() const override { return bool(m_travail); }
        QDateTime echeance() const { return m_echeance; }

    private:
        friend class EcheancierManuel;
        EcheancierManuel& m_e;
        QDateTime m_echeance;
        std::function<void()> m_travail;
    };

    explicit EcheancierManuel(const QDateTime& debut) : m_maintenant(debut) {}

    QDateTime maintenant() const override { return m_maintenant; }
    std::unique_ptr<Delai> creerDelai() override { return std::make_unique<DelaiManuel>(*this); }

    // Moves the clock on, running each delay that falls due on the way.
    void avancer(qint64 ms)
    {
        const QDateTime cible = m_maintenant.addMSecs(ms);
        for (;;) {
            DelaiManuel* prochain = nullptr;
            for (DelaiManuel* d : std::as_const(m_delais)) {
                if (d->enAttente() && d->m_echeance <= cible && (!prochain || d->m_echeance < prochain->m_echeance))
                    prochain = d;
            }
            if (!prochain)
                break;
            m_maintenant = std::max(m_maintenant, prochain->m_echeance);
            auto travail = std::exchange(prochain->m_travail, nullptr);
            travail();
        }
        m_maintenant = cible;
    }

private:
    QDateTime m_maintenant;
    QList<DelaiManuel*> m_delais;
};
