#pragma once

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

// Windows built once out of sight before the owner first opens them: each is
// laid out and drawn into an image, then dropped, one step per turn of the
// event loop. What a window's first opening in a session costs and no later
// one does (its fonts loaded, its glyphs drawn, its labels' texts measured)
// is then done while nothing else is asked of the application.
//     auto* p = new Prechauffage({[] { return std::make_unique<MaFenetre>(); }}, fenetre);
//     p->demarrer(1000);
class Prechauffage : public QObject
{
    Q_OBJECT
public:
    using Fabrique = std::function<std::unique_ptr<QWidget>()>;
    // What the window shows, filled in a turn of its own after it is made.
    using Chargement = std::function<void(QWidget&)>;
    struct Fenetre
    {
        Fenetre(Fabrique f, Chargement c = {}) : fabrique(std::move(f)), chargement(std::move(c)) {}
        Fabrique fabrique;
        Chargement chargement;
    };

    explicit Prechauffage(std::vector<Fenetre> fenetres, QObject* parent = nullptr);
    ~Prechauffage() override;

    // Starts after `delaiMs`; once started, does nothing more.
    void demarrer(int delaiMs);
    bool termine() const { return m_termine; }
    // The window being prepared is dropped and made again from the start a
    // moment later: what it shows no longer holds (the store changed). A
    // modal window or a menu opened meanwhile drops it too.
    void recommencer();
    // The window being prepared, if any (for tests).
    const QWidget* enCours() const { return m_vue.get(); }

    // The window drawn in this many bands, one per turn.
    static constexpr int kBandes = 4;
    // While a modal window or a menu is open, and after a new start, the
    // next step waits this long.
    static constexpr int kAttenteOccupeMs = 500;

Q_SIGNALS:
    void fini();

private:
    void etape();
    void suivante(int delaiMs = 0);
    void abandonner();

    std::vector<Fenetre> m_fenetres;
    std::size_t m_index = 0;
    int m_etape = 0;
    bool m_demarre = false;
    bool m_termine = false;
    // One step at a time is planned: a new start replaces the planned one.
    QTimer* m_minuterie = nullptr;
    std::unique_ptr<QWidget> m_vue;
    QImage m_image;
};
